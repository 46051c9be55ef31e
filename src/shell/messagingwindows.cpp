/*
 * Registers creators for the messaging windows with WindowFactory and gives the shell one path for
 * opening the single-SMS window. A creator runs when its window is opened, not at registration, so
 * dm has to exist by then and its fields are read with their values of that moment. Data for a
 * single SMS travels through dm's Sms fields: the opener's hand-over fills them, then the creator
 * passes them to the window's constructor.
 */
#include "shell/messagingwindows.h"

#include "messaging/untmailsend.h"
#include "messaging/untsmsdogum.h"
#include "messaging/untsmshesaptanim.h"
#include "messaging/untteksms.h"
#include "messaging/unttelefon.h"
#include "messaging/unttoplusms.h"
#include "platform/app/launcher.h"
#include "platform/app/workstation.h"
#include "platform/sys/workstationsettings.h"
#include "shell/dmpas.h"
#include "shell/windowfactory.h"

namespace
{

// The providers' addresses of this workstation, with the posting routine's own limits.
yt::messaging::SmsConnection smsConnection()
{
    const yt::sys::WorkstationSettings& settings = yt::app::workstation();
    return {settings.smsEndpoint1(), settings.smsEndpoint2(), {}};
}

QString settingsColumn(const QString& column)
{
    return dm->settingsColumn(column);
}

void offer(const QString& className, WindowFactory::Create create)
{
    // A test may have put a window of its own under the name.
    if (!WindowFactory::has(className))
        WindowFactory::add(className, std::move(create));
}

} // namespace

void openSingleSms(const std::function<void()>& handOver)
{
    // The hand-over has to precede the creator, which reads the Sms fields while building the
    // window. The creator is looked up by name, so a window registered earlier under that name is
    // opened instead.
    yt::app::Launch().handOver(handOver).run(WindowFactory::creator(QStringLiteral("Tfrmteksms")));
}

void registerMessagingWindows()
{
    offer(QStringLiteral("Tfrmsmshesaptanim"), [] { return new Tfrmsmshesaptanim(*dm->Tr1); });
    offer(QStringLiteral("Tfrmteksms"), [] {
        return new Tfrmteksms(*dm->Tr1, smsConnection(),
                              {dm->SmsTel, dm->SmsAd, dm->SmsSoyad, dm->SmsMetin, dm->SmsBorc},
                              dm->AktifKoopKodu);
    });
    offer(QStringLiteral("Tfrmtoplusms"),
          [] { return new Tfrmtoplusms(*dm->Tr1, smsConnection(), settingsColumn); });
    offer(QStringLiteral("Tfrmsmsdogum"), [] {
        SmsDogumHandOver handOver;
        handOver.setting = settingsColumn;
        // The inner lambda holds references to these three parameters; they stay alive because
        // openSingleSms returns only after the modal window has closed.
        handOver.tekSms = [](const QString& metin, const QString& ad, const QString& tel) {
            openSingleSms([&] {
                dm->SmsMetin = metin;
                dm->SmsAd = ad;
                dm->SmsBorc = -2;
                dm->SmsTel = tel;
            });
        };
        return new Tfrmsmsdogum(*dm->Tr1, std::move(handOver));
    });
    offer(QStringLiteral("Tfrmmailsend"), [] { return new Tfrmmailsend(*dm->Tr1, settingsColumn); });
    offer(QStringLiteral("Tfrmtelefon"), [] { return new Tfrmtelefon(*dm->Tr1, dm->IslemAd, dm->IslemTip); });
}
