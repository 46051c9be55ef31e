#pragma once

class QLineEdit;

namespace yt::app
{

// Makes the field show every typed character as "*" (passwords, the access code).
void maskInput(QLineEdit* field);

} // namespace yt::app
