#pragma once

class QApplication;

namespace shell {

// Starts the client in a running application and enters its event loop.
int runClient(QApplication& app);

} // namespace shell
