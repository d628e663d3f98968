/*
 * Brings the automation up in a world and offers a C entry point for it. Start spawns the actor
 * deferred, prepares its managers while play has not begun, and finishes the spawn last. A failure
 * on the way returns null, which the entry point turns into 0.
 */
#include "Game/Automation/QPAAutomationStarter.h"

#include "Engine/World.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPAConnectionManager.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogAutomation, Log, All);

const TCHAR* const QPAAutomationStarter::ActorClassPath = TEXT("/Game/Automation/BP_VQEAutomationActor.BP_VQEAutomationActor_C");

AVQEAutomationActor* QPAAutomationStarter::Start(UWorld* World, const FQPAAutomationPorts& Ports)
{
	// A null world takes the same path as a class that fails to load, including the logged error.
	UClass* Class = World != nullptr ? StaticLoadClass(AVQEAutomationActor::StaticClass(), nullptr, ActorClassPath) : nullptr;
	if (Class == nullptr)
	{
		UE_LOG(LogAutomation, Error, TEXT("Automation: %s cannot be loaded; nothing listens"), ActorClassPath);
		return nullptr;
	}
	AVQEAutomationActor* Actor = World->SpawnActorDeferred<AVQEAutomationActor>(Class, FTransform::Identity);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// Before the components begin play: each registers itself in the command manager then.
	Actor->CreateDebugCommandManager();
	QPAConnectionManager* Manager = new QPAConnectionManager(TEXT("Automation"));
	Manager->Initialise(Actor);
	// The manager has not been handed to the actor yet, so it can be deleted here before the actor
	// is destroyed.
	if (!Manager->CanListen())
	{
		delete Manager;
		Actor->Destroy();
		return nullptr;
	}
	// The streaming port is passed first here, while the entry point takes the command port first.
	// All are int32, so a swap would compile unnoticed.
	Manager->Connect(TEXT("Brantor"), Ports.StreamingPort, Ports.CommandPort);
	Manager->Connect(TEXT("Mivvel"), Ports.MivvelStreamingPort, Ports.MivvelCommandPort);
	Actor->SetQPAConnectionManager(Manager);
	Actor->GetDebugCommandManager()->SetConnectionManager(Manager);
	Actor->FinishSpawning(FTransform::Identity);
	UE_LOG(LogAutomation, Log, TEXT("Automation: listening on %s:%d/%d (Mivvel %d/%d)"), *Manager->GetBindAddress().ToString(), Ports.CommandPort, Ports.StreamingPort,
		Ports.MivvelCommandPort, Ports.MivvelStreamingPort);
	return Actor;
}

int32 QuillarkStartAutomation(UWorld* World, int32 CommandPort, int32 StreamingPort, int32 MivvelCommandPort, int32 MivvelStreamingPort)
{
	FQPAAutomationPorts Ports;
	Ports.CommandPort = CommandPort;
	Ports.StreamingPort = StreamingPort;
	Ports.MivvelCommandPort = MivvelCommandPort;
	Ports.MivvelStreamingPort = MivvelStreamingPort;
	return QPAAutomationStarter::Start(World, Ports) != nullptr ? 1 : 0;
}
