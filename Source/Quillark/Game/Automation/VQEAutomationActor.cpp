/*
 * Owns the command manager and the connection manager of the automation, moves actors on its
 * behalf and keeps smoothed timings. Tick turns engine counters into running averages,
 * WriteSceneInfo copies them into a JSON body, and SendSceneInfo wraps that body in a message and
 * streams it. Both managers are raw pointers freed here: normally in EndPlay, which also cleans up
 * the commands, otherwise in the destructor.
 */
#include "Game/Automation/VQEAutomationActor.h"

#include "Components/SceneComponent.h"
#include "Dom/JsonObject.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPAConnectionManager.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "RHI/DynamicRHI.h"
#include "RenderCore.h"

namespace
{
	TAutoConsoleVariable<int32> CVarSetPositionMode(TEXT("VQEAutomation.SetPositionMode"), 0,
		TEXT("How the automation moves actors: 0 in native code, 1 through the automation actor's SetPosition event (Blueprint). Not used."));

	// One clock for every automation actor of the process.
	double PreviousTickTime = 0.0;

	// A running average that gives a new sample one tenth of the weight: 10 followed by a sample
	// of 20 gives 11.
	float Smooth(float Old, double Sample)
	{
		return static_cast<float>(0.9 * static_cast<double>(Old) + 0.1 * Sample);
	}
}

AVQEAutomationActor::AVQEAutomationActor()
{
	InitAutomationDefaults();
}

AVQEAutomationActor::AVQEAutomationActor(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	InitAutomationDefaults();
}

void AVQEAutomationActor::InitAutomationDefaults()
{
	// Ticks only where a subclass asks for it.
	PrimaryActorTick.bCanEverTick = false;
}

AVQEAutomationActor::~AVQEAutomationActor()
{
	// EndPlay leaves both pointers null, which makes these deletes do nothing; they matter for an
	// actor destroyed without having ended play.
	delete CommandManager;
	delete ConnectionManager;
}

void AVQEAutomationActor::CreateDebugCommandManager()
{
	delete CommandManager;
	CommandManager = new DebugCommandsManager();
}

void AVQEAutomationActor::SetQPAConnectionManager(QPAConnectionManager* Manager)
{
	// Handing over the manager already held must not delete it, or the pointer stored below would
	// dangle.
	if (ConnectionManager != Manager)
	{
		delete ConnectionManager;
	}
	ConnectionManager = Manager;
}

bool AVQEAutomationActor::UsesBlueprintSetPosition()
{
	return CVarSetPositionMode.GetValueOnGameThread() != 0;
}

void AVQEAutomationActor::SetPositionC(AActor* Actor, const FVector& Position, const FRotator& Rotation)
{
	if (UsesBlueprintSetPosition())
	{
		SetPosition(Actor, Position, Rotation);
	}
	else if (Actor != nullptr)
	{
		// No sweep, so obstacles do not stop the move, and physics bodies are teleported rather
		// than given a velocity.
		Actor->SetActorLocationAndRotation(Position, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
}

void AVQEAutomationActor::BeginPlay()
{
	Super::BeginPlay();
}

void AVQEAutomationActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	if (CommandManager != nullptr)
	{
		// The commands are cleaned up while their manager still exists, and that manager goes
		// before the connection manager it was handed. Nulling the pointers keeps the destructor
		// from deleting them again.
		CommandManager->CleanupDebugCommands();
		delete CommandManager;
		CommandManager = nullptr;
	}
	if (ConnectionManager != nullptr)
	{
		delete ConnectionManager;
		ConnectionManager = nullptr;
	}
}

void AVQEAutomationActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const double Now = FPlatformTime::Seconds();
	const float Frame = static_cast<float>((Now - PreviousTickTime) * 1000.0);
	// Reacts faster than Smooth: an average of 16 ms and a frame of 20 ms give 17 ms, or about
	// 58.8 frames per second.
	AverageFrameTime = 0.25 * Frame + 0.75 * AverageFrameTime;
	AverageFrameRate = AverageFrameTime > 0.0 ? 1000.0 / AverageFrameTime : 0.0;
	double RawFrameSeconds = 0.0;
	// With a fixed time step the application clock advances by the set step, not by real time, so
	// the frame is measured on the platform clock instead. The first tick has no earlier time to
	// compare with and counts as 0.
	if (FApp::IsBenchmarking() || FApp::UseFixedTimeStep())
	{
		RawFrameSeconds = PreviousTickTime != 0.0 ? Now - PreviousTickTime : 0.0;
	}
	else
	{
		RawFrameSeconds = FApp::GetCurrentTime() - FApp::GetLastTime();
	}
	// Stored after both uses above, which need the time of the previous tick.
	PreviousTickTime = Now;
	FrameTime = Smooth(FrameTime, RawFrameSeconds * 1000.0);
	GameThreadTime = Smooth(GameThreadTime, FPlatformTime::ToMilliseconds(GGameThreadTime));
	RenderThreadTime = Smooth(RenderThreadTime, FPlatformTime::ToMilliseconds(GRenderThreadTime));
	RHIThreadTime = Smooth(RHIThreadTime, FPlatformTime::ToMilliseconds(GRHIThreadTime));
	// The latency is counted in cycles; seconds per cycle times 1000 gives milliseconds.
	InputLatency = Smooth(InputLatency, static_cast<double>(GInputLatencyTime) * FPlatformTime::GetSecondsPerCycle() * 1000.0);
	const uint32 GPUCycles = GDynamicRHI != nullptr ? GDynamicRHI->RHIGetGPUFrameCycles(0) : 0u;
	GPUFrameTime = Smooth(GPUFrameTime, FPlatformTime::ToMilliseconds(GPUCycles));
}

void AVQEAutomationActor::WriteSceneInfo(const TSharedPtr<FJsonObject>& Body) const
{
	Body->SetNumberField(TEXT("FPS"), AverageFrameRate);
	Body->SetNumberField(TEXT("MS"), AverageFrameTime);
	Body->SetNumberField(TEXT("RenderThreadTime"), static_cast<double>(RenderThreadTime));
	Body->SetNumberField(TEXT("GameThreadTime"), static_cast<double>(GameThreadTime));
	Body->SetNumberField(TEXT("GPUFrameTime"), static_cast<double>(GPUFrameTime));
	Body->SetNumberField(TEXT("FrameTime"), static_cast<double>(FrameTime));
	// The two optional times are left out while they are 0, so a reader must accept that the keys
	// may be absent.
	if (RHIThreadTime > 0.f)
	{
		Body->SetNumberField(TEXT("RHITTime"), static_cast<double>(RHIThreadTime));
	}
	if (InputLatency > 0.f)
	{
		Body->SetNumberField(TEXT("InputLatencyTime"), static_cast<double>(InputLatency));
	}
}

void AVQEAutomationActor::SendSceneInfo(const FString& sceneInfo)
{
	if (ConnectionManager == nullptr)
	{
		return;
	}
	TSharedPtr<FJsonObject> Message = MakeShared<FJsonObject>();
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	QPAJsonHelper::SetCommand(Body, TEXT("GetSceneInfo"));
	WriteSceneInfo(Body);
	Body->SetStringField(TEXT("Message"), sceneInfo);
	Message->SetObjectField(TEXT("Header"), MakeShared<FJsonObject>());
	Message->SetObjectField(TEXT("Body"), Body);
	Message->SetBoolField(TEXT("Success"), false);
	FString Text;
	QPAJsonHelper::Serialize(Message, Text);
	ConnectionManager->StreamData(TEXT("Mivvel"), Text);
}
