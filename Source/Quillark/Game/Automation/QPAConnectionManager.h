#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Address.h"

class AVQEAutomationActor;
class QPAConnections;
class QPAConnectionTicker;

/**
 * The automation's named connection pairs, ticked every frame (also paused) from Initialise on.
 * A pair whose either side is shutting down is reset whole: both close their tools' connections
 * and accept again a second later, on listening sockets kept open meanwhile (a tool connecting
 * in between waits its turn instead of being refused or reset).
 *
 * Where the pairs listen: loopback, unless "[/Script/Quillark.Automation] BindAddress" in the
 * game ini names another address of this machine; then "Token" must be set as well (it has no
 * built-in value), or nothing listens (Connect refuses, one error line), and every command must
 * carry that token (see DebugCommandsManager).
 */
class QUILLARK_API QPAConnectionManager
{
public:
	static const int32 DEFAULT_AUTOMATION_PORT;
	static const int32 DEFAULT_BRANTOR_COMMAND_PORT;
	static const int32 DEFAULT_BRANTOR_STREAMING_PORT;
	static const int32 DEFAULT_MIVVEL_COMMAND_PORT;
	static const int32 DEFAULT_MIVVEL_STREAMING_PORT;
	static const TCHAR* const SettingsSection;

	explicit QPAConnectionManager(FString InName);
	~QPAConnectionManager();
	QPAConnectionManager(const QPAConnectionManager&) = delete;
	QPAConnectionManager& operator=(const QPAConnectionManager&) = delete;

	// Reads the settings and starts ticking. Answers false, as callers expect.
	bool Initialise(AVQEAutomationActor* InOwner);
	// Adds a pair; a name already in use is refused, the earlier pair keeps running. Answers false.
	bool Connect(FString PairName, int32 StreamingPort, int32 CommandPort);
	// DeltaSeconds: the seconds since the last tick, on the wall clock when the ticker ticks it.
	void Tick(float DeltaSeconds);
	int32 StreamData(const FString& PairName, const FString& Data);
	bool HasActiveConnections() const;

	AVQEAutomationActor* GetOwner() const { return Owner; }
	QPAConnections* FindPair(const FString& PairName) const;
	// Whether the settings let anything listen, the address it listens on and the token asked for.
	bool CanListen() const { return bCanListen; }
	FIPv4Address GetBindAddress() const { return BindAddress; }
	const FString& GetRequiredToken() const { return RequiredToken; }

private:
	void ReadSettings();

	QPAConnectionTicker* Ticker = nullptr;
	TMap<FString, QPAConnections*> Connections;
	FString Name;
	AVQEAutomationActor* Owner = nullptr;
	FIPv4Address BindAddress = FIPv4Address::InternalLoopback;
	FString RequiredToken;
	bool bCanListen = true;
};
