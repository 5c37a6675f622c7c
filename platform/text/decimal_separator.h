#pragma once

namespace platform {

// The decimal separator of the user's number settings ('.' or ','), which the
// games' platform used when it wrote a quotient. The process's own locale is left as
// it is: everything else the program formats keeps the "C" conventions.
char UserDecimalSeparator();

}  // namespace platform
