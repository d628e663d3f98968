#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"
#include "Containers/EnumAsByte.h"
#include "Engine/URL.h"
#include "EngineBaseTypes.generated.h"

class AActor;
class FTickTaskManager;
class ULevel;
class UActorComponent;

// Tick groups run in this order in every world frame.
UENUM(BlueprintType)
enum ETickingGroup : int
{
	TG_PrePhysics UMETA(DisplayName = "Pre Physics"),
	TG_StartPhysics UMETA(Hidden, DisplayName = "Start Physics"),
	TG_DuringPhysics UMETA(DisplayName = "During Physics"),
	TG_EndPhysics UMETA(Hidden, DisplayName = "End Physics"),
	TG_PostPhysics UMETA(DisplayName = "Post Physics"),
	TG_PostUpdateWork UMETA(DisplayName = "Post Update Work"),
	TG_LastDemotable UMETA(Hidden, DisplayName = "Last Demotable"),
	TG_NewlySpawned UMETA(Hidden, DisplayName = "Newly Spawned"),
	TG_MAX,
};

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	// The world is paused: only tick functions that tick while paused run.
	LEVELTICK_PauseTick = 3,
};

enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX,
};

struct FTickFunction;

struct ENGINE_API FTickPrerequisite
{
	TWeakObjectPtr<UObject> PrerequisiteObject;
	FTickFunction* PrerequisiteTickFunction = nullptr;

	FTickPrerequisite() = default;
	FTickPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);

	// Null once the object that owns the tick function is gone.
	FTickFunction* Get() const;
	bool operator==(const FTickPrerequisite& Other) const;
};

// One unit of per-frame work of a world. Registered tick functions run once per world frame in
// their tick group; within a group a function's prerequisites run first, then functions run in
// registration order. Enabling a function during a frame takes effect from the next frame;
// disabling one that has not run yet this frame stops it at once.
// With a TickInterval > 0 a function ticks on its first enabled frame, then again once at least
// TickInterval of game time has passed; its delta is the game time since its last tick.
struct ENGINE_API FTickFunction
{
	TEnumAsByte<ETickingGroup> TickGroup = TG_PrePhysics;
	TEnumAsByte<ETickingGroup> EndTickGroup = TG_PrePhysics;

	uint8 bTickEvenWhenPaused : 1;
	uint8 bCanEverTick : 1;
	uint8 bStartWithTickEnabled : 1;
	uint8 bAllowTickOnDedicatedServer : 1;
	uint8 bHighPriority : 1;
	uint8 bRunOnAnyThread : 1;

	float TickInterval = 0.f;

	FTickFunction();
	virtual ~FTickFunction();
	FTickFunction(const FTickFunction&) = delete;
	FTickFunction& operator=(const FTickFunction&) = delete;

	void RegisterTickFunction(ULevel* Level);
	void UnRegisterTickFunction();
	bool IsTickFunctionRegistered() const { return Manager != nullptr; }

	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const { return bEnabled; }
	// Enabled and registered.
	bool IsTickFunctionActive() const { return bEnabled && Manager != nullptr; }

	void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
	void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
	TArray<FTickPrerequisite>& GetPrerequisites() { return Prerequisites; }
	const TArray<FTickPrerequisite>& GetPrerequisites() const { return Prerequisites; }

	void UpdateTickIntervalAndCoolDown(float NewTickInterval);
	// Game time of the function's last tick, or -1 before the first.
	double GetLastTickGameTimeSeconds() const { return LastTickGameTimeSeconds; }

	// Whether the function belongs to the secondary pass of the frame (after the primary pass).
	bool IsSecondaryTick() const { return bSecondaryPass; }

	// The event that marks this function's work of the frame as done: the override when one is set
	// (another tick function then answers for the end of this one's work), else the function's own.
	FGraphEventRef GetCompletionHandle() const;
	// An empty handle clears the override. The handle is stored, not waited on.
	void SetCompletionHandleOverride(const FGraphEventRef& Handle) { CompletionHandleOverride = Handle; }
	const FGraphEventRef& GetCompletionHandleOverride() const { return CompletionHandleOverride; }

	// Runs the function's work once. Also called directly, whether the function is enabled or not,
	// by an object that ticks another in its own tick (with LEVELTICK_All).
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
	virtual FString DiagnosticMessage() { return TEXT("FTickFunction"); }

protected:
	// Set by the secondary tick functions' constructors.
	bool bSecondaryPass = false;

private:
	friend class FTickTaskManager;

	TArray<FTickPrerequisite> Prerequisites;
	FTickTaskManager* Manager = nullptr;
	bool bEnabled = false;
	// Queue slot in the manager's current frame, or INDEX_NONE.
	int32 FrameQueueIndex = INDEX_NONE;
	uint64 RegistrationOrder = 0;
	// Game time accumulated since the last tick (or since being enabled).
	float TimeSinceLastTick = 0.f;
	bool bHasTickedSinceEnabled = false;
	double LastTickGameTimeSeconds = -1.0;
	mutable FGraphEventRef CompletionHandle;
	FGraphEventRef CompletionHandleOverride;
};

// The primary tick of an actor: calls AActor::TickActor.
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

// The secondary tick of an actor: calls AActor::TickSecondary in the frame's secondary pass.
struct ENGINE_API FActorSecondaryTickFunction : public FTickFunction
{
	AActor* Target = nullptr;

	FActorSecondaryTickFunction();
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

// The primary tick of a component: calls UActorComponent::TickComponent.
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

// The secondary tick of a component: calls UActorComponent::TickComponentSecondary in the
// frame's secondary pass.
struct ENGINE_API FActorComponentSecondaryTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;

	FActorComponentSecondaryTickFunction();
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

// Why a network connection or net driver failed.
namespace ENetworkFailure
{
enum Type
{
	NetDriverAlreadyExists,
	NetDriverCreateFailure,
	NetDriverListenFailure,
	ConnectionLost,
	ConnectionTimeout,
	FailureReceived,
	OutdatedClient,
	OutdatedServer,
	PendingConnectionFailure,
	NetGuidMismatch,
	NetChecksumMismatch,
};

// The enumerator's name, for logs.
ENGINE_API const TCHAR* ToString(Type FailureType);
}

// Where a connection is in its login, as its side sees it. A server's connection is
// LoggingIn until it sent the Welcome, Welcomed until the client's Join was taken, then
// ReceivedJoin. A client's is LoggingIn until the server's Welcome came, Welcomed until its
// player controller arrived (the server took its Join), then ReceivedJoin.
namespace EClientLoginState
{
enum Type
{
	Invalid = 0,
	LoggingIn = 1,
	Welcomed = 2,
	ReceivedJoin = 3,
	CleanedUp = 4,
};
}
