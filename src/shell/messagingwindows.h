#pragma once

#include <functional>

// The messaging windows: SMS accounts, single and bulk SMS, the expiry list, bulk e-mail and the phone-call
// log, offered by their class names (called by registerProgramWindows()).
void registerMessagingWindows();

// Opens the single-SMS window modally, after `handOver` has stored what the opener hands it in the data
// module's Sms fields (SmsTel, SmsAd, SmsSoyad, SmsMetin, SmsBorc).
void openSingleSms(const std::function<void()>& handOver);
