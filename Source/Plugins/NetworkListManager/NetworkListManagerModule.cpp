// The module: the watcher's tick on the game thread and the console override for checks.

#include "Containers/Ticker.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "NetworkConnectivityWatcher.h"

namespace
{
	// Takes one argument: "auto" clears the override, and anything else must be a number. "0x440"
	// is read in base 16, but "40" without the prefix is decimal 40, which is 0x28.
	void SetConnectivity(const TArray<FString>& Args)
	{
		FNetworkConnectivityWatcher& Watcher = FNetworkConnectivityWatcher::Get();
		if (Args.Num() == 1 && Args[0].Equals(TEXT("auto"), ESearchCase::IgnoreCase))
		{
			Watcher.SetOverride(TOptional<uint32>());
			return;
		}
		// A wrong argument count becomes empty text, which fails the check below and ends in the
		// usage message.
		const FString Text = Args.Num() == 1 ? Args[0] : FString();
		const bool bHex = Text.StartsWith(TEXT("0x"), ESearchCase::IgnoreCase);
		const FString Digits = bHex ? Text.RightChop(2) : Text;
		// Eight digits fit in 32 bits in either base, so the cast below loses nothing; signs and
		// spaces fail the digit test.
		bool bValid = !Digits.IsEmpty() && Digits.Len() <= 8;
		for (TCHAR Char : Digits)
		{
			bValid &= bHex ? FChar::IsHexDigit(Char) : FChar::IsDigit(Char);
		}
		if (!bValid)
		{
			UE_LOG(LogNetworkList, Display, TEXT("NetworkList: expected NetworkList.StandIn.Connectivity <flags> (0x440, 64, ...) or auto"));
			return;
		}
		Watcher.SetOverride(static_cast<uint32>(FCString::Strtoui64(*Digits, nullptr, bHex ? 16 : 10)));
	}

	FAutoConsoleCommand ConnectivityCommand(TEXT("NetworkList.StandIn.Connectivity"),
		TEXT("Sets the network list's connectivity flags (or auto: read from the system again)"), FConsoleCommandWithArgsDelegate::CreateStatic(&SetConnectivity));
}

class FNetworkListManagerModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		// A delay of 0 runs this every frame, and returning true keeps it registered; the watcher
		// itself spaces out its reads.
		TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("NetworkList"), 0.f, [](float DeltaTime) {
			FNetworkConnectivityWatcher::Get().Tick(DeltaTime);
			return true;
		});
	}

	virtual void ShutdownModule() override { FTSTicker::RemoveTicker(TickerHandle); }

private:
	FTSTicker::FDelegateHandle TickerHandle;
};

IMPLEMENT_MODULE(FNetworkListManagerModule, NetworkListManager)
