/*
 * Turns hits reported by the owner's health component into effect containers. BeginPlay subscribes
 * to one of two health events and preloads the particle effect; each reported hit then passes a
 * per-frame count and a frame gap before SpawnReaction runs. SpawnReaction attaches and configures
 * the container before launching it. Both limits rest on LastSpawnFrame and SpawnsInFrame, which
 * SpawnReaction advances only once a container exists.
 */
#include "Game/Enemies/HitReactionEffectSpawnerComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "CoreGlobals.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Enemies/HitReactionEffectContainerBase.h"
#include "GameFramework/Character.h"

namespace
{
bool IsLiveActor(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

UClass* GetLiveContainerClass(const TSubclassOf<AEffectContainer>& Class)
{
	UClass* Container = Class.Get();
	return IsValid(Container) && Container->IsChildOf(AEffectContainer::StaticClass()) ? Container : nullptr;
}
}

UHitReactionEffectSpawnerComponent::UHitReactionEffectSpawnerComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	for (const TCHAR* Name : {TEXT("splash_mult"), TEXT("dynamics_mult"), TEXT("amount_mult"), TEXT("size_mult"), TEXT("beats_size_mult"), TEXT("beats_amount_mult"),
			 TEXT("stretch_type_amount")})
	{
		// Defaults only: the map is editable, and SpawnReaction sends whatever entries it holds
		// when the hit arrives.
		PerEnemyMultipliers.Add(FName(Name), 1.f);
	}
}

void UHitReactionEffectSpawnerComponent::BeginPlay()
{
	Super::BeginPlay();
	OwnerAsCharacter = Cast<ACharacter>(GetOwner());
	if (OwnerAsCharacter != nullptr && !OwnerAsCharacter->IsActorBeingDestroyed())
	{
		HealthComp = OwnerAsCharacter->FindComponentByClass<UHealthComponent>();
		if (IsValid(HealthComp))
		{
			// EndPlay reads the same flag again to find the event to leave, so the flag has to
			// keep its value between the two calls.
			FHealthDamageSignature& Event = bSpawnEffectOnNonDamagingHits ? HealthComp->OnAnyHit : HealthComp->OnVisualDamageTaken;
			Event.AddDynamic(this, &UHitReactionEffectSpawnerComponent::HandleOwnerDamageTaken);
		}
	}
	UClass* Container = GetLiveContainerClass(EffectContainerClass);
	UKZWManagerComponent* Particles = Container != nullptr ? UKZWManagerComponent::TryGetInstance(this) : nullptr;
	// The effect name is read from the class default object, so nothing has to be spawned for the
	// preload. A missing class, manager or particle component carries null down this chain and
	// skips the preload.
	const AEffectContainer* Defaults = Particles != nullptr ? Cast<AEffectContainer>(Container->GetDefaultObject()) : nullptr;
	const UKZWParticleComponent* Effect = Defaults != nullptr ? Defaults->GetKZWParticleComponent() : nullptr;
	if (Effect != nullptr && !Effect->GetEffectName().IsNone())
	{
		PreloadHandle = Particles->PreloadEffect(Effect->GetEffectName());
	}
}

void UHitReactionEffectSpawnerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsLiveActor(OwnerAsCharacter) && IsValid(HealthComp))
	{
		FHealthDamageSignature& Event = bSpawnEffectOnNonDamagingHits ? HealthComp->OnAnyHit : HealthComp->OnVisualDamageTaken;
		Event.RemoveDynamic(this, &UHitReactionEffectSpawnerComponent::HandleOwnerDamageTaken);
	}
	Super::EndPlay(EndPlayReason);
}

bool UHitReactionEffectSpawnerComponent::IsSpawnAllowed(uint64 Frame)
{
	if (Frame != LastSpawnFrame)
	{
		SpawnsInFrame = 0;
	}
	const int32 MaxPerFrame = EnemyTweakables::GetClamped(EnemyTweakables::HitReactionsMaxPerFrame);
	// A maximum of 0 means no cap on spawns within one frame.
	if (MaxPerFrame != 0 && SpawnsInFrame >= MaxPerFrame)
	{
		return false;
	}
	// In 64 bits: the frame after the last spawn plus the gap never wraps round.
	const uint64 MinFramesBetween = static_cast<uint64>(FMath::Max(0, EnemyTweakables::GetClamped(EnemyTweakables::HitReactionsMinFramesBetween)));
	// With a gap of 3 and a last spawn in frame 100, frames 101 and 102 are refused and 103 is let
	// through. Frame 100 itself passes, so further hits of that frame are held back by the count
	// alone. A gap of 0 or 1 refuses nothing.
	return !(LastSpawnFrame < Frame && Frame < LastSpawnFrame + MinFramesBetween);
}

void UHitReactionEffectSpawnerComponent::HandleOwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// The frame's limits first: most hits of a burst are turned away by them, before the class is
	// looked at.
	const uint64 Frame = static_cast<uint64>(GFrameNumber);
	if (IsSpawnAllowed(Frame))
	{
		SpawnReaction(DamageEvent, Frame);
	}
}

void UHitReactionEffectSpawnerComponent::SpawnReaction(const FCorvainDamageEvent& DamageEvent, uint64 Frame)
{
	UClass* ContainerClass = GetLiveContainerClass(EffectContainerClass);
	if (ContainerClass == nullptr)
	{
		return;
	}
	AEffectContainer* Container = UEffectContainerBlueprintLibrary::SpawnEffectContainer(ContainerClass, OwnerAsCharacter, true);
	if (!IsLiveActor(Container))
	{
		return;
	}
	// Counted after the liveness check, so a failed spawn uses up neither the frame's count nor
	// the gap.
	++SpawnsInFrame;
	LastSpawnFrame = Frame;
	if (bIsAttached && OwnerAsCharacter != nullptr && OwnerAsCharacter->GetMesh() != nullptr)
	{
		Container->AttachToComponent(OwnerAsCharacter->GetMesh(), FAttachmentTransformRules::KeepWorldTransform);
	}
	// A container of another class skips the hit and the audio but still gets the multipliers and
	// is launched.
	if (AHitReactionEffectContainerBase* HitReaction = Cast<AHitReactionEffectContainerBase>(Container))
	{
		HitReaction->SetDamageEvent(DamageEvent, HealthComp);
		HitReaction->SetParticleAudio(AudioEvents);
	}
	if (UKZWParticleComponent* Particles = Container->GetKZWParticleComponent(); IsValid(Particles))
	{
		for (const TPair<FName, float>& Multiplier : PerEnemyMultipliers)
		{
			Particles->SetFloatParameter(Multiplier.Key, Multiplier.Value);
		}
	}
	// Last, so that the effect starts with its attachment, hit data and parameters already in
	// place.
	Container->LaunchEffect();
}
