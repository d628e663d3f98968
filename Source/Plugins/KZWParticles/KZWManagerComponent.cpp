/*
 * Drives a world's particles once per frame and serves requests that touch several particle
 * components. BeginPlay enters the component in the world subsystem's manager slot, TryGetInstance
 * reads that slot and EndPlay empties it. Each tick runs the subsystem's parameter updates and
 * then has the event stream process the frame. Preloads need no release call here: the map holds
 * weak pointers, and an effect counts as preloaded while a handle still owns its token.
 */
#include "KZWManagerComponent.h"

#include "Engine/World.h"
#include "KZWParticleComponent.h"
#include "KZWParticleEventStream.h"
#include "KZWResourceManager.h"
#include "KZWParticleWorldSubsystem.h"

namespace
{
	// A null context, a context without a world and a world without the subsystem all give null,
	// so callers need one test.
	UKZWParticleWorldSubsystem* FindParticleSubsystem(const UObject* WorldContextObject)
	{
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		return World != nullptr ? World->GetSubsystem<UKZWParticleWorldSubsystem>() : nullptr;
	}
}

UKZWManagerComponent::UKZWManagerComponent()
{
	InitManagerDefaults();
}

UKZWManagerComponent::UKZWManagerComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	InitManagerDefaults();
}

void UKZWManagerComponent::InitManagerDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

UKZWManagerComponent* UKZWManagerComponent::TryGetInstance(const UObject* WorldContextObject)
{
	UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(WorldContextObject);
	UKZWManagerComponent* Manager = Subsystem != nullptr ? Subsystem->GetManagerComponent() : nullptr;
	// IsValid also turns away a manager already marked for destruction that has not left the slot
	// yet.
	return IsValid(Manager) ? Manager : nullptr;
}

FKZWParticleEventStream* UKZWManagerComponent::GetManager() const
{
	return FKZWParticleEventStream::GetGlobal(this);
}

FKZWEffectPreloadHandle UKZWManagerComponent::PreloadEffect(FName EffectName)
{
	FKZWEffectPreloadHandle Handle;
	if (EffectName.IsNone())
	{
		return Handle;
	}
	Handle.EffectName = EffectName;
	// Only the token's lifetime matters, not its number. Two preloads of one effect make two
	// tokens: releasing the first handle leaves the effect preloaded, releasing the second ends
	// it.
	Handle.Token = MakeShared<int32>(0);
	TArray<TWeakPtr<int32>>& Holders = Preloads.FindOrAdd(EffectName);
	// Let go of the holders that were released, so the list stays as long as the live ones.
	Holders.RemoveAll([](const TWeakPtr<int32>& Holder) { return !Holder.IsValid(); });
	Holders.Add(Handle.Token);
	return Handle;
}

bool UKZWManagerComponent::IsEffectPreloaded(FName EffectName) const
{
	// This const query skips expired holders without removing them; the next PreloadEffect of the
	// same name does that.
	const TArray<TWeakPtr<int32>>* Holders = Preloads.Find(EffectName);
	if (Holders == nullptr)
	{
		return false;
	}
	for (const TWeakPtr<int32>& Holder : *Holders)
	{
		if (Holder.IsValid())
		{
			return true;
		}
	}
	return false;
}

void UKZWManagerComponent::RefreshSkeletalMeshOfComponentsUsingMesh(USkeletalMeshComponent* MeshComponent)
{
	MeshComponentsCalls.Add({true, MeshComponent});
	UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(this);
	// The conditional yields a temporary array, so a component that registers or unregisters
	// during a restart does not disturb this walk.
	for (UKZWParticleComponent* Component : Subsystem != nullptr ? Subsystem->GetParticleComponents() : TArray<UKZWParticleComponent*>())
	{
		// Inactive components stay off. A null mesh matches none, though the call is still
		// recorded above.
		if (Component->UsesSkeletalMesh(MeshComponent) && Component->IsActive())
		{
			Component->Activate(true);
		}
	}
}

void UKZWManagerComponent::DeactivateComponentsUsingMesh(USkeletalMeshComponent* MeshComponent)
{
	MeshComponentsCalls.Add({false, MeshComponent});
	UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(this);
	for (UKZWParticleComponent* Component : Subsystem != nullptr ? Subsystem->GetParticleComponents() : TArray<UKZWParticleComponent*>())
	{
		if (Component->UsesSkeletalMesh(MeshComponent))
		{
			Component->Deactivate();
		}
	}
}

void UKZWManagerComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	// A manager that begins play again keeps the resource manager it has.
	if (ResourceManager == nullptr)
	{
		ResourceManager = NewObject<UKZWResourceManager>(this);
	}
	if (UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(this))
	{
		Subsystem->SetManagerComponent(this);
	}
}

void UKZWManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(this);
	// If another manager has taken the slot since, it must stay there; clearing without this test
	// would make TryGetInstance lose it.
	if (Subsystem != nullptr && Subsystem->GetManagerComponent() == this)
	{
		Subsystem->SetManagerComponent(nullptr);
	}
	UActorComponent::EndPlay(EndPlayReason);
}

void UKZWManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The components write their inputs before the frame's events are taken.
	if (UKZWParticleWorldSubsystem* Subsystem = FindParticleSubsystem(this))
	{
		Subsystem->RunParameterUpdates(DeltaTime);
	}
	if (FKZWParticleEventStream* Stream = GetManager())
	{
		Stream->ProcessFrame();
	}
}
