#include "Game/Automation/QPAConnections.h"

#include "Game/Automation/QPAConnection.h"

QPAConnections::QPAConnections(AVQEAutomationActor* InOwner, FString InName, int32 StreamingPort, int32 CommandPort, FIPv4Address BindAddress)
	: Name(MoveTemp(InName)), Owner(InOwner)
{
	StreamingConnection = new QPAConnection(Owner, Name + TEXT("_Streaming"), StreamingPort, true, BindAddress);
	CommandConnection = new QPAConnection(Owner, Name + TEXT("_Command"), CommandPort, false, BindAddress);
}

QPAConnections::~QPAConnections()
{
	delete StreamingConnection;
	delete CommandConnection;
}

void QPAConnections::Update(float DeltaSeconds)
{
	CommandConnection->Update(DeltaSeconds);
	StreamingConnection->Update(DeltaSeconds);
}

void QPAConnections::Disconnect()
{
	CommandConnection->Disconnect();
	StreamingConnection->Disconnect();
}

void QPAConnections::Reset()
{
	CommandConnection->Reset();
	StreamingConnection->Reset();
}

bool QPAConnections::IsConnected() const
{
	return CommandConnection->IsConnected() || StreamingConnection->IsConnected();
}

bool QPAConnections::IsDisconnecting() const
{
	return CommandConnection->IsDisconnecting() || StreamingConnection->IsDisconnecting();
}

int32 QPAConnections::StreamData(const FString& Data)
{
	return StreamingConnection->IsConnected() ? StreamingConnection->SendResponse(Data) : -1;
}
