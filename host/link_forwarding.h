#pragma once

#include <QObject>

#include <memory>

class QLocalServer;
namespace tallyra {
class PluginRegistry;
}

// A "tallyra://" link opened while Tallyra already runs starts a second process; that process hands the
// link to the running one over a per-user local socket and ends, so the link reaches the open window.
// On macOS the system hands links to the running program itself, as file-open events.
class LinkForwarding : public QObject {
    Q_OBJECT
public:
    // True when a running instance took the links given on the command line; this process should then end.
    static bool forwardToRunningInstance(const QStringList &arguments);
    // Listens for links forwarded by later starts and hands them to the app listening on `plugins`.
    void listen(std::shared_ptr<tallyra::PluginRegistry> plugins);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLocalServer *m_server = nullptr;
    std::shared_ptr<tallyra::PluginRegistry> m_plugins;
};
