#pragma once
// Placeholder: the syllable and letter tables are being written.
