#pragma once
// Character references of HTML text (&lt;, &#92;, &#x2014;, &eacute; ...) turned into the
// characters they stand for.

#include <string>

namespace qv {

// Decodes every character reference in `text` in one pass from left to right, so that
// "&amp;lt;" becomes "&lt;" and not "<". A no-break space (&nbsp;, &#160;) becomes a
// plain blank, and the zero-width space javadoc puts into signatures (&#8203;) is
// dropped. A reference the table does not know, or one without its ";", stays as it is.
void decodeCharacterReferences(std::string& text);

}  // namespace qv
