#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Address.h"

class AVQEAutomationActor;
class QPAConnection;

// A tool's two connections, one name: streaming (with keep-alive) and commands.
class QUILLARK_API QPAConnections
{
public:
	QPAConnections(AVQEAutomationActor* InOwner, FString InName, int32 StreamingPort, int32 CommandPort, FIPv4Address BindAddress = FIPv4Address::InternalLoopback);
	~QPAConnections();
	QPAConnections(const QPAConnections&) = delete;
	QPAConnections& operator=(const QPAConnections&) = delete;

	void Update(float DeltaSeconds);
	void Disconnect();
	// Both sides close their tools' connections and keep listening (QPAConnection::Reset).
	void Reset();
	bool IsConnected() const;
	bool IsDisconnecting() const;
	// -1 while the streaming connection has no tool; else the send's result.
	int32 StreamData(const FString& Data);

	QPAConnection* GetStreamingConnection() const { return StreamingConnection; }
	QPAConnection* GetCommandConnection() const { return CommandConnection; }
	const FString& GetName() const { return Name; }

private:
	QPAConnection* StreamingConnection = nullptr;
	QPAConnection* CommandConnection = nullptr;
	FString Name;
	AVQEAutomationActor* Owner = nullptr;
};
