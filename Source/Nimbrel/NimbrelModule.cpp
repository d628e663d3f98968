#include "NimbrelModule.h"

#include "NimbrelAccumulatorInterface.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelCapsuleInterface.h"
#include "NimbrelConfigInterface.h"
#include "NimbrelLeaderboardInterface.h"
#include "NimbrelMailboxInterface.h"
#include "NimbrelObjectInterface.h"
#include "NimbrelVivoxInterface.h"
#include "NimbrelSettings.h"
#include "Interfaces/IHttpRequest.h"

IMPLEMENT_MODULE(FNimbrelModule, Nimbrel)

DEFINE_LOG_CATEGORY_STATIC(LogNimbrel, Log, All);

FNimbrelModule::~FNimbrelModule()
{
	Capsules.Reset();
	Vivox.Reset();
	Mailboxes.Reset();
	Accumulators.Reset();
	Leaderboards.Reset();
	Objects.Reset();
	Config.Reset();
	Auth.Reset();
}

void FNimbrelModule::StartupModule()
{
	Auth = MakeShared<Nimbrel::FAuthInterface, ESPMode::ThreadSafe>(this);
	Config = MakeShared<Nimbrel::FConfigInterface, ESPMode::ThreadSafe>(this);
	Objects = MakeShared<Nimbrel::FObjectInterface, ESPMode::ThreadSafe>(this);
	Leaderboards = MakeShared<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe>(this);
	Accumulators = MakeShared<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe>(this);
	Mailboxes = MakeShared<Nimbrel::FMailboxInterface, ESPMode::ThreadSafe>(this);
	Vivox = MakeShared<Nimbrel::FVivoxInterface, ESPMode::ThreadSafe>(this);
	Capsules = MakeShared<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe>(this);
	// A fresh checkout leaves the address empty; every call would then fail without a word.
	if (Nimbrel::FNimbrelSettings::GetServiceBaseUrl().IsEmpty())
	{
		UE_LOG(LogNimbrel, Warning, TEXT("Online services are not configured: ServiceBaseUrl in [%s] of the engine ini is empty, so every online call fails"), Nimbrel::FNimbrelSettings::Section);
	}
}

bool FNimbrelModule::ApplyAuthorizationHeader(const FHttpRequestRef& Request) const
{
	const FString Token = Auth.IsValid() ? Auth->GetAuthToken() : FString();
	if (Token.IsEmpty())
	{
		return false;
	}
	Request->SetHeader(TEXT("Authorization"), FString(TEXT("Bearer ")) + Token);
	return true;
}
