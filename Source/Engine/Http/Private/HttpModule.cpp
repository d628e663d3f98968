#include "HttpModule.h"

#include "CurlHttpRequest.h"
#include "HttpManager.h"
#include "Containers/Ticker.h"
#include "Misc/CoreDelegates.h"

DEFINE_LOG_CATEGORY(LogHttp);

// Never destroyed: completions may hold code of libraries that are already unloaded when the
// process exits, so the requests they sit in must not be torn down by a static destructor.
FHttpModule& FHttpModule::Get()
{
	static FHttpModule* Instance = new FHttpModule();
	return *Instance;
}

FHttpModule::FHttpModule()
{
	HttpManager = MakeUnique<FHttpManager>();
	// Pending completions go while every library that bound one is still loaded.
	FCoreDelegates::OnPreExit.AddRaw(this, &FHttpModule::Shutdown);
	// The host's frame loop ticks the core ticker, which advances every request.
	FTSTicker::GetCoreTicker().AddTicker(TEXT("HttpModule"), 0.0f, [this](float DeltaSeconds)
	{
		Tick(DeltaSeconds);
		return true;
	});
}

FHttpModule::~FHttpModule() = default;

FHttpRequestRef FHttpModule::CreateRequest()
{
	return MakeShared<FCurlHttpRequest, ESPMode::ThreadSafe>();
}

void FHttpModule::Tick(float DeltaSeconds)
{
	HttpManager->Tick(DeltaSeconds);
}

void FHttpModule::Shutdown()
{
	HttpManager->Shutdown();
}
