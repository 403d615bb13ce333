/*
 * Holds the condition texts in stored-number order, so moving a row would relabel conditions
 * already saved in files.
 */
#include "model/behaviour_condvocab.h"

const char* const CondKindText[COND_KINDS] = {
    "", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件",
};
const char* const CondRuleText[2 + 1] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const char* const DistanceDirectionText[7 + 1] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const DistanceRangeText[2 + 1] = {"以内", "外", ""};
