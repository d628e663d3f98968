// The gameplay statics' world actions: spawning, pooled destruction, navigation spots, tethering and the boss bar.
#include "CorvainGameplayStatics.h"

#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "Camera/CameraComponent.h"
#include "Engine/LevelStreaming.h"
#include "GameFramework/PlayerInput.h"
#include "ZRNGameBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "NavigationSystem.h"
#include "Pool/ZRNPoolManager.h"
#include "Pool/ZRNPooledComponent.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNLevelBlueprintLibrary.h"

// Acts on the world for gameplay callers: spawns and removes actors, searches for enemies and
// navigable spots, and passes requests on to the HUD, minimap, streaming levels and rendering.
// Nothing is kept between calls; the world, pool manager or HUD is looked up each time from the
// context object, and a failed lookup ends as a null or false result or as no action. Spawning
// runs in two steps, so that an enemy can be marked elite between its creation and the end of its
// construction. Tethering in either direction goes through one helper that acts only with
// authority.
AActor* UCorvainGameplayStatics::SpawnCorvainActorOfClass(UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FVector SpawnLocation, FRotator SpawnRotation,
	ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* Owner, APawn* Instigator)
{
	// ReturnNull makes an unresolvable context a quiet null, which the next test turns into a null
	// result for the caller.
	UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	if (World == nullptr || ActorClass.Get() == nullptr || !ActorClass->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	const FTransform Transform(SpawnRotation, SpawnLocation, FVector::OneVector);
	// Deferred: the actor exists, but its construction script and BeginPlay wait for
	// FinishSpawning. The result can be null, for instance when the collision handling forbids
	// spawning at this spot.
	AActor* Actor = World->SpawnActorDeferred<AActor>(ActorClass.Get(), Transform, Owner, Instigator, CollisionHandlingOverride);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// The local player's modifiers make elites likelier; the flag must be set before the
	// enemy's construction finishes, which sets it up as one.
	if (AEnemyBase* Enemy = Cast<AEnemyBase>(Actor); Enemy != nullptr && UKismetMathLibrary::RandomBoolWithWeight(GetEliteEnemyProbability(WorldContextObject)))
	{
		Enemy->bElite = true;
	}
	// Must be reached for every actor created above, elite or not, or it would stay half spawned.
	Actor->FinishSpawning(Transform);
	return Actor;
}

// Collects actors carrying the actor tag TreatAsEnemy, whatever their class. The output array is
// emptied first, so earlier contents never survive. A negative MaxDist means no distance limit.
void UCorvainGameplayStatics::FindEnemyLikeActorsInRange(UObject* WorldContextObject, FVector Pos, float MaxDist, bool bIgnoreInvulnerable, TArray<AActor*>& OutActors)
{
	OutActors.Empty();
	TArray<AActor*> Tagged;
	UGameplayStatics::GetAllActorsWithTag(WorldContextObject, TEXT("TreatAsEnemy"), Tagged);
	for (AActor* Actor : Tagged)
	{
		const USceneComponent* Root = Actor->GetRootComponent();
		// An actor without a root component is measured as if it stood at the world origin.
		const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
		// Compares squares to spare a root. With MaxDist 500 the limit is 250000, and an actor
		// exactly 500 away is kept.
		if (MaxDist >= 0.f && FVector::DistSquared(Location, Pos) > MaxDist * MaxDist)
		{
			continue;
		}
		if (bIgnoreInvulnerable)
		{
			const UHealthComponent* Health = Actor->FindComponentByClass<UHealthComponent>();
			const UAimAssistTargetComponent* AimTarget = Actor->FindComponentByClass<UAimAssistTargetComponent>();
			// Either component alone can rule the actor out; an actor that has neither is kept.
			if ((Health && Health->IsInvulnerable(-1)) || (AimTarget && !AimTarget->IsAimAssistable()))
			{
				continue;
			}
		}
		OutActors.Add(Actor);
	}
}

void UCorvainGameplayStatics::DestroyPossiblyPooledActor(UObject* WorldContextObject, AActor* PossiblyPooledActor)
{
	if (!IsValid(PossiblyPooledActor))
	{
		return;
	}
	const UZRNPooledComponent* Pooled = PossiblyPooledActor->FindComponentByClass<UZRNPooledComponent>();
	// The pool manager is looked up only for an actor that carries the pooled component.
	UZRNPoolManager* Pool = IsValid(Pooled) ? GetPoolManager(WorldContextObject) : nullptr;
	if (Pool != nullptr)
	{
		Pool->DestroyActor(PossiblyPooledActor);
		return;
	}
	// Reached by actors without the pooled component, and by pooled ones when no pool manager is
	// found. The arguments are the engine's defaults: no forced network destroy, and the level is
	// marked as modified.
	PossiblyPooledActor->Destroy(false, true);
}

// Tries the cheapest answer first and leaves OutLocation untouched on failure, so callers must
// check the result before using it.
bool UCorvainGameplayStatics::FindNavLocation(UObject* WorldContextObject, FVector SourceLocation, float PreferRadius, float MaxRadius, FVector& OutLocation)
{
	const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(WorldContextObject);
	if (NavSys == nullptr)
	{
		return false;
	}
	FNavLocation Found;
	// Short-circuits, so Found holds the result of the first query that succeeds. The projection
	// searches a box with half-size MaxRadius, not a sphere: with 100, a corner lies about 173
	// away. PreferRadius matters only when that fails; the random reachable point is then sought
	// within it before the wider MaxRadius.
	const bool bFound = NavSys->ProjectPointToNavigation(SourceLocation, Found, FVector(MaxRadius, MaxRadius, MaxRadius))
		|| NavSys->GetRandomReachablePointInRadius(SourceLocation, PreferRadius, Found)
		|| NavSys->GetRandomReachablePointInRadius(SourceLocation, MaxRadius, Found);
	if (bFound)
	{
		OutLocation = Found.Location;
	}
	return bFound;
}

namespace
{
	// Shared end of both tether calls: Player is the one whose own controller makes the request.
	// On a machine without authority over that character it returns silently.
	void RequestTether(const APlayerCharacter* Player, EPlayerTetheringReason Reason)
	{
		if (!IsValid(Player) || !Player->HasAuthority())
		{
			return;
		}
		ACorvainPlayerController* Controller = Player->GetCachedController();
		UPlayerTetheringComponent* Tether = IsValid(Controller) ? Controller->TetheringComponent : nullptr;
		if (IsValid(Tether))
		{
			Tether->ServerTetherToOtherPlayer(Reason);
		}
	}
}

void UCorvainGameplayStatics::TetherToOtherPlayer(APlayerCharacter* PlayerToTether, EPlayerTetheringReason Reason)
{
	RequestTether(PlayerToTether, Reason);
}

void UCorvainGameplayStatics::TetherOtherPlayerTo(APlayerCharacter* TargetPlayer, EPlayerTetheringReason Reason)
{
	if (IsValid(TargetPlayer))
	{
		// The partner makes the request here, not TargetPlayer. When there is no partner, the
		// helper's validity test ends the call.
		RequestTether(GetOtherPlayerCharacter(TargetPlayer, TargetPlayer), Reason);
	}
}

void UCorvainGameplayStatics::GameplayIntroVideoStarted(const UObject* WorldContextObject)
{
	ACorvainHUD* HUD = ACorvainHUD::Get(WorldContextObject);
	UGameHUDWidget* Widget = HUD != nullptr ? HUD->GetHUDWidget() : nullptr;
	if (IsValid(Widget))
	{
		Widget->GameplayIntroVideoStarted();
	}
}

// Boss is passed on unchecked, because a null boss is a meaningful value here: HideBossHealth
// relies on it to clear the bar.
void UCorvainGameplayStatics::ShowBossHealth(const UObject* WorldContextObject, AActor* Boss)
{
	if (ACorvainHUD* HUD = ACorvainHUD::Get(WorldContextObject))
	{
		HUD->ShowBossHealth(Boss);
	}
}

void UCorvainGameplayStatics::HideBossHealth(const UObject* WorldContextObject)
{
	ShowBossHealth(WorldContextObject, nullptr);
}

void UCorvainGameplayStatics::SetInteractablesEnabledWithTag(const UObject* WorldContextObject, FName Tag, bool bEnabled)
{
	TArray<AActor*> Tagged;
	UGameplayStatics::GetAllActorsWithTag(WorldContextObject, Tag, Tagged);
	for (AActor* Actor : Tagged)
	{
		// The sphere component is tried only when this one is absent, so an actor gets at most one
		// request even if it has both. Actors with neither are skipped.
		if (UInteractableComponent* Interactable = Actor->FindComponentByClass<UInteractableComponent>())
		{
			Interactable->RequestTemporaryDisableOrCancel(bEnabled);
		}
		else if (UInteractableSphereComponent* Sphere = Actor->FindComponentByClass<UInteractableSphereComponent>())
		{
			Sphere->RequestTemporaryDisableOrCancel(bEnabled);
		}
	}
}

void UCorvainGameplayStatics::SetCorvainStreamingLevelVisibility(const UObject* WorldContextObject, FName InPackageName, bool bVisible)
{
	if (ULevelStreaming* Level = UZRNLevelBlueprintLibrary::ZRNGetStreamingLevelInstance(WorldContextObject, InPackageName))
	{
		// Only sets the wanted state; the engine shows or hides the level later, as it updates
		// streaming. An unknown package name changes nothing.
		Level->SetShouldBeVisible(bVisible);
	}
}

void UCorvainGameplayStatics::SetMinimapMode(const UObject* WorldContextObject, EMinimapMode NewMode)
{
	if (AMinimapPainter* Painter = AMinimapPainter::GetMinimapPainter(WorldContextObject); IsValid(Painter))
	{
		Painter->SetMinimapMode(NewMode);
	}
}

void UCorvainGameplayStatics::DisableSceneRendering(const UObject* WorldContextObject)
{
	UZRNGameBlueprintLibrary::ZRNSetWorldRenderingEnabled(WorldContextObject, false);
}

void UCorvainGameplayStatics::EnableSceneRendering(const UObject* WorldContextObject)
{
	UZRNGameBlueprintLibrary::ZRNSetWorldRenderingEnabled(WorldContextObject, true);
}

void UCorvainGameplayStatics::FlushPressedKeys(APlayerController* PlayerController)
{
	// The engine creates PlayerInput for locally controlled players, so on a server the controller
	// of a remote player has none and the call does nothing.
	UPlayerInput* Input = PlayerController != nullptr ? PlayerController->PlayerInput : nullptr;
	if (Input != nullptr)
	{
		Input->FlushPressedKeys();
	}
}

void UCorvainGameplayStatics::InvalidateLightingCache(UActorComponent* Component, bool bInvalidateBuildEnqueuedLighting, bool bTranslationOnly)
{
	if (IsValid(Component))
	{
		Component->InvalidateLightingCacheDetailed(bInvalidateBuildEnqueuedLighting, bTranslationOnly);
	}
}

// Changes the weight of a material already in the camera's post-process list and never adds one.
// False means the camera is invalid or the material is not listed.
bool UCorvainGameplayStatics::SetCameraBlendableMaterialWeight(const UObject* WorldContextObject, UCameraComponent* Camera, UObject* Material, float Weight)
{
	if (!IsValid(Camera))
	{
		return false;
	}
	// Taken by reference, so the new weight lands in the camera's own settings. Only the first
	// matching entry is changed.
	for (FWeightedBlendable& Blendable : Camera->PostProcessSettings.WeightedBlendables.Array)
	{
		if (Blendable.Object == Material)
		{
			Blendable.Weight = Weight;
			return true;
		}
	}
	return false;
}
