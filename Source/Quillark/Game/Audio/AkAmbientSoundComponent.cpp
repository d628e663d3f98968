/*
 * Runs an ambient sound component on an aggregate tick manager instead of the engine's own tick
 * functions. Changes to the playing or active state go through RefreshTickState, which copies the
 * data the parallel pass reads and then sets that pass's switch and the tick interval.
 * TestTriggerRange works on those copies and publishes its result through atomics. When the
 * listener comes into range of a suspended component, it requests a wake and turns the game-thread
 * tick back on. Registration has to come first, as the tick settings need a valid handle.
 */
#include "Game/Audio/AkAmbientSoundComponent.h"

#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "Engine/World.h"
#include "Game/Audio/AkAmbientSoundComponentTickHandler.h"
#include "GameFramework/Actor.h"

// One value shared by all components. TestTriggerRange does not read it but takes the level as an
// argument.
std::atomic<int32> UAkAmbientSoundComponent::CurrentThreatLevel{0};

UAkAmbientSoundComponent::UAkAmbientSoundComponent()
{
	// The in-house activator leaves the sound's activation, tick and active state alone.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorTickIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorActiveIgnore"));
	// Ticked only through the aggregate registration.
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

UAkAmbientSoundComponent::UAkAmbientSoundComponent(const FObjectInitializer& ObjectInitializer)
	: UAkComponent(ObjectInitializer)
{
	// Repeated from the default constructor, which this one does not call; a change to either set
	// belongs in both.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorTickIgnore"));
	ComponentTags.Add(TEXT("ZRNActivatorActiveIgnore"));
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UAkAmbientSoundComponent::RegisterComponentTickFunctions(bool bRegister)
{
	// Calls UActorComponent's version by name, passing over the overrides of the classes between.
	// Both tick functions are then unregistered, so the engine does not tick the component beside
	// the manager.
	UActorComponent::RegisterComponentTickFunctions(bRegister);
	PrimaryComponentTick.UnRegisterTickFunction();
	SecondaryComponentTick.UnRegisterTickFunction();
	UWorld* World = GetWorld();
	// Worlds that are not game worlds, such as the editor's, stop here and get no aggregate tick.
	if (World == nullptr || !World->IsGameWorld())
	{
		return;
	}
	TickManager = UZRNAggregateTickManager::Get(this);
	if (bRegister)
	{
		// The mark keeps a second registration from taking another handle.
		if (TickManager != nullptr && !bAggregateTickRegistered)
		{
			// Copied before registering, so the parallel pass has a location and radius from its
			// first run.
			CopyStateForParallelPass();
			AggregateTickHandle = TickManager->Register(this, UAkAmbientSoundComponentTickHandler::StaticClass(), PrimaryComponentTick.TickGroup, nullptr);
			// Must be set before RefreshTickState, which otherwise returns before it configures
			// the handle.
			bAggregateTickRegistered = true;
			RefreshTickState();
		}
		return;
	}
	if (bAggregateTickRegistered)
	{
		if (TickManager != nullptr && AggregateTickHandle.IsValid())
		{
			AggregateTickHandle.Unregister();
		}
		// Cleared even if the handle was no longer valid, so that the component can register
		// again.
		bAggregateTickRegistered = false;
	}
}

void UAkAmbientSoundComponent::RefreshTickState()
{
	// Done ahead of the early return, so the copies are refreshed even while no tick is
	// registered.
	CopyStateForParallelPass();
	if (TickManager == nullptr || !bAggregateTickRegistered || !AggregateTickHandle.IsValid())
	{
		return;
	}
	AggregateTickHandle.SetParallelThreadTickEnabled(NeedsParallelTick());
	// The playing interval needs both conditions; a playing sound without the high-rate option
	// keeps the idle one.
	AggregateTickHandle.SetTickInterval(bIsPlaying && UseHiTickRateWhenPlaying ? PlayingTickInterval : IdleTickInterval);
}

void UAkAmbientSoundComponent::StopPlaying()
{
	Stop();
	bIsPlaying = false;
	RefreshTickState();
}

void UAkAmbientSoundComponent::StartPlaying()
{
	if (UsePostAssociatedCall)
	{
		PostAssociatedAkEvent(0);
	}
	else if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		AActor* Owner = GetOwner();
		// The scaling goes to the owner because the event is posted on the owner, and it is set
		// before the post so that the sound starts with it.
		Device->SetAttenuationScalingFactor(Owner, AttenuationScalingFactor);
		// A valid event asset supplies the name; EventName is the fallback.
		Device->PostEventOnActor(IsValid(AkAudioEvent) ? AkAudioEvent->GetEventName() : EventName, Owner, 0, StopWhenOwnerIsDestroyed);
	}
	bIsPlaying = true;
	RefreshTickState();
}

void UAkAmbientSoundComponent::SetIsActive(bool bActive)
{
	bIsActive = bActive;
	RefreshTickState();
}

void UAkAmbientSoundComponent::SetIsPlaying(bool bPlaying)
{
	bIsPlaying = bPlaying;
	RefreshTickState();
}

bool UAkAmbientSoundComponent::CanEverAutoPostEvents() const
{
	return AutoPostUsingEventRadius && (AkAudioEvent != nullptr || EventName.Len() > 0);
}

bool UAkAmbientSoundComponent::NeedsParallelTick() const
{
	// The same condition as bPassSkipped in CopyStateForParallelPass; the two need to change
	// together.
	if (AutoPostUsingEventRadiusOnlyWhenActive && !bIsActive)
	{
		return false;
	}
	return CanEverAutoPostEvents();
}

void UAkAmbientSoundComponent::SetAutoPauseState(bool bPaused)
{
	const bool bAllow = !bPaused;
	if (bAllow == bAllowGameTickSuspend.load(std::memory_order_relaxed))
	{
		return;
	}
	bAllowGameTickSuspend.store(bAllow, std::memory_order_relaxed);
	if (bAggregateTickRegistered && AggregateTickHandle.IsValid())
	{
		// A change in either direction turns the game-thread tick back on and clears the suspended
		// mark, so a component already suspended runs again under the new setting.
		AggregateTickHandle.SetGameThreadTickEnabled(true);
		bGameTickSuspended.store(false, std::memory_order_relaxed);
	}
}

void UAkAmbientSoundComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	UAkComponent::OnUpdateTransform(UpdateTransformFlags, Teleport);
	// A move refreshes only the location; the radius and the skip mark wait for the next
	// CopyStateForParallelPass.
	PassLocation = GetComponentLocation();
}

void UAkAmbientSoundComponent::CopyStateForParallelPass()
{
	PassLocation = GetComponentLocation();
	PassRadius = GetAttenuationRadius();
	bPassSkipped = AutoPostUsingEventRadiusOnlyWhenActive && !bIsActive;
}

void UAkAmbientSoundComponent::TestTriggerRange(const FVector& ListenerPosition, int32 ThreatLevel)
{
	if (bPassSkipped)
	{
		return;
	}
	const float DistanceSquared = FVector::DistSquared(PassLocation, ListenerPosition);
	// Squared distances are compared to avoid a square root. A radius of 0 is never in range.
	float RadiusSquared = PassRadius * PassRadius;
	if (ReduceTriggerRadiusInCombat && ThreatLevel > MinCombatReductionThreatLevel)
	{
		// The factor scales the squared radius, so the distance shrinks by its square root: radius
		// 1000 with a value of 0.25 gives 250,000, a reach of 500.
		RadiusSquared *= CombatRadiusReductionValue;
	}
	// On the radius is out of range.
	const bool bInRange = RadiusSquared > DistanceSquared;
	bInTriggerRange.store(bInRange, std::memory_order_relaxed);
	if (bInRange && bGameTickSuspended.load(std::memory_order_relaxed))
	{
		// A worker only asks: the game-thread pass does the waking. The switch is taken from any
		// thread, so the component is in that pass from the group's next run on.
		bWakeRequested.store(true, std::memory_order_relaxed);
		AggregateTickHandle.SetGameThreadTickEnabled(true);
	}
}
