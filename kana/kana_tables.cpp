#include "kana/kana_tables.h"
