// Files and folders by project path: Shift-JIS text with '\' separators,
// relative to the current folder or under a root (JoinPath). The host form of
// a path is made here and nowhere else, so callers never convert paths.
#pragma once

#include <cstdio>
#include <string>

// The name the C library opens on this host: unchanged on Windows, '\'
// separators turned into '/' elsewhere (a trail byte 0x5C stays).
std::string HostPath(const char* lpPath);

// lpRelative under lpRoot ("" or null: lpRelative itself); an absolute
// lpRelative stays as it is.
std::string JoinPath(const char* lpRoot, const char* lpRelative);

// 1 when a file or folder of that path exists.
int PathExists(const char* lpPath);
int IsFile(const char* lpPath);
// A final separator is allowed ("data\").
int IsFolder(const char* lpPath);
// 1 when a file of that path exists and is marked read-only: nothing replaces
// or removes it here.
int IsReadOnlyFile(const char* lpPath);

// The folder and any missing parents; 1 when the folder exists afterwards.
int MakeFolder(const char* lpPath);
// Copies a file; an existing destination is never replaced. 1 when copied.
int CopyNewFile(const char* lpFrom, const char* lpTo);
// Copies a folder with everything below it into lpTo (made when missing); files
// already in lpTo are not replaced. 1 when everything was copied.
int CopyFolder(const char* lpFrom, const char* lpTo);
// Moves a file over another in one step, so the target's name holds the old
// file or the new one at every moment; across drives a copy made beside the
// target and put on the disk takes its place. 0 when the source is left where
// it was.
int MoveFileReplacing(const char* lpFrom, const char* lpTo);
// Moves a file to a name that no file or folder holds: an existing lpTo is never replaced.
// On one drive in one step; across drives a copy made beside the target and put on the
// disk takes the name. 0 when the source is left where it was.
int MoveFileNotReplacing(const char* lpFrom, const char* lpTo);
// The copy that MoveFileReplacing and MoveFileNotReplacing make beside lpTo across drives:
// "<lpTo>.copy". A crash can leave it behind.
std::string MoveCopyOf(const char* lpTo);
// Moves a file aside to the first free name of lpPath + lpSuffix, then lpSuffix
// followed by 2, 3, ... 99; the name taken in kept. 0 when none was free or the
// move failed (the file stays where it was).
int MoveAsideToFreeName(const char* lpPath, const char* lpSuffix, std::string& kept);
// The file's bytes are on the disk, not only in the system's memory, so that a power
// cut from now on leaves it whole. 1 when they are.
int FlushFile(const char* lpPath);
// 1 when the file is gone afterwards because it was removed.
int RemoveFile(const char* lpPath);
// A folder with everything below it; 1 when it is gone afterwards.
int RemoveFolder(const char* lpPath);

// fopen of the path's host form.
FILE* OpenFileAt(const char* lpPath, const char* lpMode);

// Test hook, asked before each step that changes a file: "replace" (a file
// takes another's name), "move" (a file takes a name no file holds), "copy" (a
// file's bytes are written anew), "flush" (a file's bytes are put on the disk), "remove";
// lpHostPath is the file the step changes. A nonzero answer fails the step as
// the system would. Returns the hook it replaces; null: every step goes ahead.
typedef int (*FileStepFault)(const char* lpStep, const char* lpHostPath);
FileStepFault SetFileStepFault(FileStepFault fn);
