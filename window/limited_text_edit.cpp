#include "window/limited_text_edit.h"
