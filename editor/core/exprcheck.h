// The check of a "コードの実行" line before its command is stored: the game's evaluator
// runs over scratch values, with its stricter word rules, and every failure it finds
// shows as a box captioned "エラー" (several may show); nothing closes the editor.
#pragma once

// 1 when no box was shown. The context is passed down and never used.
int CheckExpression(const char* lpText, int nContext);
