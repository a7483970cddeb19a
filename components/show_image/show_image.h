#pragma once

#include <QImage>
#include <QObject>
#include <QQuickImageProvider>

// Serves the latest image to Qt Quick ("image://<id>").
class ImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT
public:
    ImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
    void set_image(const QImage& image);

private:
    QImage image;
};

// Receives images from the core and tells QML that a new one is there.
class ShowImage : public QObject
{
    Q_OBJECT
public:
    explicit ShowImage(QObject* parent = nullptr);
    ~ShowImage() override;
    ImageProvider* provider() const { return image_provider; }
    // Gives up ownership of the provider (to the QML engine); until then the
    // provider is deleted with this object.
    ImageProvider* hand_over_provider();

signals:
    void callQmlRefreshImg();
    void sendPic(QImage image);

public slots:
    void send_image(QImage send_img);

private:
    ImageProvider* image_provider;
    bool provider_owned = true;
};
