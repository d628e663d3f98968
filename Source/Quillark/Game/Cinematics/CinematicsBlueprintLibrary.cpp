/*
 * Gives Blueprints and sequence directors static access to a player's cinematic manager, to marker
 * placement, to seeded random numbers and to once-only flags. Manager queries look up the
 * component on the controller and fall back to null or false without one. The marker functions all
 * narrow down to FindSafeTransform, which traces for a floor, and the warp functions pass its
 * result to Warp, which teleports. No state is held here: random streams live in the cinematics
 * manager and flags in the save game.
 */
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"

#include "CollisionQueryParams.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicsManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "LevelSequenceActor.h"
#include "LevelSequenceDirector.h"
#include "LevelSequencePlayer.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// The project's wall-trace channel: the static world blocks it, characters do not.
	constexpr ECollisionChannel MarkerTraceChannel = static_cast<ECollisionChannel>(21);
	// The trace runs from 50 above the marker to 500 below it, so a marker slightly sunk into the
	// floor still finds it. A marker at Z 100 is traced from 150 down to -400.
	const FVector MarkerTraceAbove(0.f, 0.f, 50.f);
	const FVector MarkerTraceBelow(0.f, 0.f, 500.f);
	// Largest difference per axis at which an actor still counts as having arrived.
	constexpr float WarpTolerance = 10.f;
}

UCinematicManagerComponent* UCinematicsBlueprintLibrary::GetCinematicsManager(APlayerController* PlayerController)
{
	return IsValid(PlayerController) ? PlayerController->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
}

// The context must itself be the actor that carries the manager component. No player is looked up
// from the world, so any other object gives false even while a cinematic runs.
bool UCinematicsBlueprintLibrary::IsCinematicRunning(const UObject* WorldContextObject)
{
	const AActor* Controller = Cast<AActor>(WorldContextObject);
	const UCinematicManagerComponent* Manager = IsValid(Controller) ? Controller->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	return Manager != nullptr && Manager->IsCinematicRunning();
}

ACinematicActor* UCinematicsBlueprintLibrary::GetRunningCinematic(APlayerController* PlayerController)
{
	const UCinematicManagerComponent* Manager = GetCinematicsManager(PlayerController);
	return Manager != nullptr ? Manager->CinematicActor : nullptr;
}

bool UCinematicsBlueprintLibrary::PrepareCinematic(APlayerController* PlayerController, float FadeOutDuration)
{
	UCinematicManagerComponent* Manager = GetCinematicsManager(PlayerController);
	return Manager != nullptr && Manager->PrepareCinematic(FadeOutDuration);
}

void UCinematicsBlueprintLibrary::CinematicFadeIn(APlayerController* PlayerController, float FadeDuration, float Sleep, FLinearColor Color)
{
	// The screen library fades in from whatever colour it faded out to.
	if (const UCinematicManagerComponent* Manager = GetCinematicsManager(PlayerController))
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(Manager, FadeDuration, Sleep);
	}
}

void UCinematicsBlueprintLibrary::CinematicFadeOut(APlayerController* PlayerController, float FadeDuration, float Sleep, FLinearColor Color)
{
	if (const UCinematicManagerComponent* Manager = GetCinematicsManager(PlayerController))
	{
		UZRNScreenBlueprintLibrary::FadeOutScreen(Manager, FadeDuration, Sleep, Color);
	}
}

// The shared floor search behind the marker functions. The rotation is passed through unchanged;
// only the location is fitted to the floor.
bool UCinematicsBlueprintLibrary::FindSafeTransform(AActor* Actor, const AActor* IgnoredMarker, const FVector& MarkerLocation, const FRotator& MarkerRotation, FVector& OutLocation, FRotator& OutRotation)
{
	// Written before any early return, so a failed search still hands back the marker's own
	// transform.
	OutLocation = MarkerLocation;
	OutRotation = MarkerRotation;
	UWorld* World = IsValid(Actor) ? Actor->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	// The actor being placed is ignored, as is the marker below, so that neither is taken for the
	// floor. The false asks for simple collision instead of per-triangle tracing.
	FCollisionQueryParams Params(TEXT("GetMarkerSafeTransformInternal"), false, Actor);
	if (IgnoredMarker != nullptr)
	{
		Params.AddIgnoredActor(IgnoredMarker);
	}
	FHitResult Hit;
	if (!World->LineTraceSingleByChannel(Hit, MarkerLocation + MarkerTraceAbove, MarkerLocation - MarkerTraceBelow, MarkerTraceChannel, Params) || !Hit.bBlockingHit)
	{
		return false;
	}
	const ACharacter* Character = Cast<ACharacter>(Actor);
	// A character's origin is its capsule's centre, so it has to be raised by the scaled
	// half-height: a floor at Z 20 and a half-height of 88 give Z 108. Other actors are put with
	// their origin on the floor itself.
	const float Raise = Character != nullptr && Character->GetCapsuleComponent() != nullptr ? Character->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() : 0.f;
	OutLocation = Hit.ImpactPoint + FVector(0.f, 0.f, Raise);
	return true;
}

bool UCinematicsBlueprintLibrary::GetMarkerSafeTransform(AActor* Actor, AActor* OptionalMarkerActor, FVector MarkerLocation, FRotator MarkerRotation, FVector& OutLocation, FRotator& OutRotation)
{
	// A valid marker actor wins over the location and rotation passed in.
	if (IsValid(OptionalMarkerActor))
	{
		MarkerLocation = OptionalMarkerActor->GetActorLocation();
		MarkerRotation = OptionalMarkerActor->GetActorRotation();
	}
	return FindSafeTransform(Actor, OptionalMarkerActor, MarkerLocation, MarkerRotation, OutLocation, OutRotation);
}

bool UCinematicsBlueprintLibrary::GetMarkerActorSafeTransform(AActor* Actor, AActor* MarkerActor, FVector& OutLocation, FRotator& OutRotation)
{
	// Here the outputs stay unwritten, unlike a failed floor search, so a caller must check the
	// result before reading them.
	if (!IsValid(MarkerActor))
	{
		return false;
	}
	// The zero location and rotation are placeholders; the marker was checked above, so its own
	// transform replaces them.
	return GetMarkerSafeTransform(Actor, MarkerActor, FVector::ZeroVector, FRotator::ZeroRotator, OutLocation, OutRotation);
}

bool UCinematicsBlueprintLibrary::GetMarkerComponentSafeTransform(AActor* Actor, USceneComponent* MarkerComponent, FVector& OutLocation, FRotator& OutRotation)
{
	if (!IsValid(MarkerComponent))
	{
		return false;
	}
	// The component's whole owner is ignored in the trace, not just the component.
	return FindSafeTransform(Actor, MarkerComponent->GetOwner(), MarkerComponent->GetComponentLocation(), MarkerComponent->GetComponentRotation(), OutLocation, OutRotation);
}

// Callers pass the search result along, and bFound must be checked first: it is true only if the
// actor was valid, and otherwise Location and Rotation may be uninitialised.
bool UCinematicsBlueprintLibrary::Warp(AActor* Actor, bool bFound, const FVector& Location, const FRotator& Rotation)
{
	if (!bFound)
	{
		return false;
	}
	// The last argument skips the check for blocking geometry at the target, so the teleport is
	// not refused or shifted because something stands there.
	const bool bTeleported = Actor->TeleportTo(Location, Rotation, false, true);
	// A refused teleport still succeeds if the actor is already close enough: with a target X of
	// 500, an actor at 508 passes and one at 512 does not, the other axes being equal.
	return bTeleported || Actor->GetActorLocation().Equals(Location, WarpTolerance);
}

bool UCinematicsBlueprintLibrary::WarpActorToMarkerTransform(AActor* Actor, FVector MarkerLocation, FRotator MarkerRotation)
{
	FVector Location;
	FRotator Rotation;
	const bool bFound = GetMarkerSafeTransform(Actor, nullptr, MarkerLocation, MarkerRotation, Location, Rotation);
	return Warp(Actor, bFound, Location, Rotation);
}

bool UCinematicsBlueprintLibrary::WarpActorToMarkerActor(AActor* Actor, AActor* MarkerActor)
{
	FVector Location;
	FRotator Rotation;
	const bool bFound = GetMarkerActorSafeTransform(Actor, MarkerActor, Location, Rotation);
	return Warp(Actor, bFound, Location, Rotation);
}

bool UCinematicsBlueprintLibrary::WarpActorToMarkerComponent(AActor* Actor, USceneComponent* MarkerComponent)
{
	FVector Location;
	FRotator Rotation;
	const bool bFound = GetMarkerComponentSafeTransform(Actor, MarkerComponent, Location, Rotation);
	return Warp(Actor, bFound, Location, Rotation);
}

int32 UCinematicsBlueprintLibrary::CinematicRandomIntegerInRange(const UObject* WorldContextObject, int32 Min, int32 Max)
{
	const UCorvainGameInstance* GameInstance = WorldContextObject != nullptr ? Cast<UCorvainGameInstance>(UGameplayStatics::GetGameInstance(WorldContextObject)) : nullptr;
	UCinematicsManager* Cinematics = GameInstance != nullptr ? GameInstance->GetCinematicsManager() : nullptr;
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0));
	if (Cinematics != nullptr && Controller != nullptr)
	{
		// The key is the class name, so all instances of one class draw from the same stream and
		// their order of calls matters. The context cannot be null here, because Cinematics is
		// only found through it.
		FRandomStream& Stream = Cinematics->GetStream(WorldContextObject->GetClass()->GetFName(), Controller->GetRandomSeed());
		// A reversed range returns Min without drawing, which leaves the stream's sequence where
		// it was.
		return Max < Min ? Min : Stream.RandRange(Min, Max);
	}
	if (Max < Min)
	{
		return Min;
	}
	const int32 Span = Max - Min;
	// Scales a roll to the range's size. For 3 to 7 the span is 4: a roll of 16000 gives 2.44, cut
	// to 2, so 5. A roll of 32767 gives 5, one too many, which the Min cuts to 4, so 7.
	return Min + FMath::Min(Span, static_cast<int32>(static_cast<float>(FMath::Rand()) / 32767.f * static_cast<float>(Span + 1)));
}

void UCinematicsBlueprintLibrary::OnceCinematicFlag(const UObject* WorldContextObject, FName Flag, EZRNFunctionResult& OutResult)
{
	// Without a flag name there is nothing to remember, so every call succeeds and nothing is
	// saved.
	if (Flag.IsNone())
	{
		OutResult = EZRNFunctionResult::Success;
		return;
	}
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(WorldContextObject);
	// A missing save game counts as already done, because the flag could not be recorded.
	if (Save == nullptr || Save->GetFlag(Flag))
	{
		OutResult = EZRNFunctionResult::Failure;
		return;
	}
	Save->SetFlag(Flag);
	OutResult = EZRNFunctionResult::Success;
}

ACinematicActor* UCinematicsBlueprintLibrary::GetDirectorCinematicActor(ULevelSequenceDirector* Director)
{
	const ULevelSequencePlayer* Player = IsValid(Director) ? Director->Player : nullptr;
	// The sequence player is a subobject of its level-sequence actor, so its outer leads from the
	// director to that actor.
	const ALevelSequenceActor* SequenceActor = IsValid(Player) ? Cast<ALevelSequenceActor>(Player->GetOuter()) : nullptr;
	if (!IsValid(SequenceActor))
	{
		return nullptr;
	}
	// The owner is tried before the attach parent, so a sequence actor attached elsewhere still
	// reports to the cinematic that owns it.
	if (ACinematicActor* Owner = Cast<ACinematicActor>(SequenceActor->GetOwner()); IsValid(Owner))
	{
		return Owner;
	}
	ACinematicActor* Parent = Cast<ACinematicActor>(SequenceActor->GetAttachParentActor());
	return IsValid(Parent) ? Parent : nullptr;
}

bool UCinematicsBlueprintLibrary::DirectorCinematicEvent(ULevelSequenceDirector* Director, FName EventName)
{
	ACinematicActor* Cinematic = GetDirectorCinematicActor(Director);
	if (Cinematic == nullptr)
	{
		return false;
	}
	Cinematic->CinematicEvent(EventName);
	return true;
}

bool UCinematicsBlueprintLibrary::DirectorOwnerCallEvent(ULevelSequenceDirector* Director, FName EventName)
{
	// Calls the named event on the cinematic actor directly instead of through its CinematicEvent,
	// and returns CallEvent's own answer.
	return UZRNGameBlueprintLibrary::CallEvent(GetDirectorCinematicActor(Director), EventName);
}

bool UCinematicsBlueprintLibrary::AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor)
{
	return UCinematicSequenceComponent::BindIntoSequence(SequenceActor, BindingName, Actor);
}
