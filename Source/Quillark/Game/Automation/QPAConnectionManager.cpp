#include "Game/Automation/QPAConnectionManager.h"

#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPAConnection.h"
#include "Game/Automation/QPAConnectionTicker.h"
#include "Game/Automation/QPAConnections.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "Misc/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY_STATIC(LogQPAConnectionManager, Log, All);

const int32 QPAConnectionManager::DEFAULT_AUTOMATION_PORT = 21325;
const int32 QPAConnectionManager::DEFAULT_BRANTOR_COMMAND_PORT = 30689;
const int32 QPAConnectionManager::DEFAULT_BRANTOR_STREAMING_PORT = 30690;
const int32 QPAConnectionManager::DEFAULT_MIVVEL_COMMAND_PORT = 30691;
const int32 QPAConnectionManager::DEFAULT_MIVVEL_STREAMING_PORT = 30692;
const TCHAR* const QPAConnectionManager::SettingsSection = TEXT("/Script/Quillark.Automation");

QPAConnectionManager::QPAConnectionManager(FString InName)
	: Name(MoveTemp(InName))
{
}

QPAConnectionManager::~QPAConnectionManager()
{
	// The ticker first: no tick may reach pairs being taken apart.
	delete Ticker;
	Ticker = nullptr;
	for (TPair<FString, QPAConnections*>& Pair : Connections)
	{
		Pair.Value->Disconnect();
		delete Pair.Value;
	}
	if (!Connections.IsEmpty())
	{
		UE_LOG(LogQPAConnectionManager, Log, TEXT("Automation: %d pairs closed, nothing listens"), Connections.Num());
	}
	Connections.Reset();
}

void QPAConnectionManager::ReadSettings()
{
	FString Address;
	FString Token;
	if (GConfig != nullptr)
	{
		GConfig->GetString(SettingsSection, TEXT("BindAddress"), Address, GGameIni);
		GConfig->GetString(SettingsSection, TEXT("Token"), Token, GGameIni);
	}
	Address.TrimStartAndEndInline();
	RequiredToken = Token.TrimStartAndEnd();
	BindAddress = FIPv4Address::InternalLoopback;
	bCanListen = true;
	if (!Address.IsEmpty() && !FIPv4Address::Parse(Address, BindAddress))
	{
		UE_LOG(LogQPAConnectionManager, Error, TEXT("Automation: BindAddress \"%s\" is no IPv4 address; nothing listens"), *Address);
		bCanListen = false;
		return;
	}
	// 127.0.0.0/8 is this machine alone; anything else reaches other machines and needs the token.
	const bool bLoopback = (BindAddress.Value >> 24) == 127;
	if (!bLoopback && RequiredToken.IsEmpty())
	{
		UE_LOG(LogQPAConnectionManager, Error, TEXT("Automation: BindAddress %s reaches beyond this machine and no Token is set in [%s]; nothing listens"),
			*BindAddress.ToString(), SettingsSection);
		bCanListen = false;
	}
}

bool QPAConnectionManager::Initialise(AVQEAutomationActor* InOwner)
{
	Owner = InOwner;
	ReadSettings();
	if (Owner != nullptr && Owner->GetDebugCommandManager() != nullptr)
	{
		Owner->GetDebugCommandManager()->SetRequiredToken(RequiredToken);
	}
	if (Ticker == nullptr)
	{
		Ticker = new QPAConnectionTicker(this);
	}
	return false;
}

bool QPAConnectionManager::Connect(FString PairName, int32 StreamingPort, int32 CommandPort)
{
	if (!bCanListen)
	{
		return false;
	}
	if (Connections.Contains(PairName))
	{
		UE_LOG(LogQPAConnectionManager, Warning, TEXT("Automation: a pair named %s exists already; the second Connect is refused"), *PairName);
		return false;
	}
	Connections.Add(PairName, new QPAConnections(Owner, PairName, StreamingPort, CommandPort, BindAddress));
	return false;
}

void QPAConnectionManager::Tick(float DeltaSeconds)
{
	for (TPair<FString, QPAConnections*>& Pair : Connections)
	{
		QPAConnections& Connection = *Pair.Value;
		if (Connection.IsDisconnecting())
		{
			UE_LOG(LogQPAConnectionManager, Log, TEXT("Automation: %s reset; both ports listen again"), *Pair.Key);
			Connection.Reset();
		}
		else
		{
			Connection.Update(DeltaSeconds);
		}
	}
}

QPAConnections* QPAConnectionManager::FindPair(const FString& PairName) const
{
	QPAConnections* const* Found = Connections.Find(PairName);
	return Found != nullptr ? *Found : nullptr;
}

int32 QPAConnectionManager::StreamData(const FString& PairName, const FString& Data)
{
	QPAConnections* Pair = FindPair(PairName);
	return Pair != nullptr ? Pair->StreamData(Data) : -1;
}

bool QPAConnectionManager::HasActiveConnections() const
{
	for (const TPair<FString, QPAConnections*>& Pair : Connections)
	{
		if (Pair.Value->IsConnected())
		{
			return true;
		}
	}
	return false;
}
