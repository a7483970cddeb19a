#pragma once

#include "test_http_server.h"

#include <QSslConfiguration>

// Makes the test certificate trusted by every request made while it lives.
class TrustTestCertificate
{
public:
    TrustTestCertificate() : saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration c = saved;
        c.addCaCertificate(TestHttpServer::certificate());
        QSslConfiguration::setDefaultConfiguration(c);
    }
    ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(saved); }

private:
    QSslConfiguration saved;
};
