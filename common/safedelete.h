// Release of an owned object that may already be gone.
#pragma once

// Deletes through the virtual destructor when the pointer is set, and clears it.
template <class T>
void SafeDelete(T*& lpObject) {
  if (lpObject) {
    delete lpObject;
    lpObject = nullptr;
  }
}
