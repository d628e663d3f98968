/*
 * Decides which characters can use an interactable and keeps their interaction managers informed.
 * Characters whose capsule enters the volume are stored beside their manager in two arrays that
 * share indices, and the interactable is registered with that manager until the character leaves
 * or the volume is disabled. Switching the volume off saves its collision setup and switching it
 * on restores it, then picks up whoever is already inside. The stateless checks cover perspective,
 * reach and player health, and find the conditions on an owner in priority order.
 */
#include "Game/Components/InteractableCore.h"

#include "GameplayAbility.h"
#include "AbilitySystemComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Abilities/GameplayAbility_Jump.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableCondition.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"

namespace
{
	const FName FirstPersonTraceTag(TEXT("InteractableFirstPersonTrace"));
	constexpr ECollisionChannel FirstPersonTraceChannel = ECC_GameTraceChannel12;
	constexpr float DegreesPerRadian = 57.2957795f;

	// The clamp keeps a rounded dot product such as 1.0000001 inside the arc cosine's domain. A
	// zero vector stays zero when normalised, so the result is then 90 degrees, not an error.
	float AngleBetween(const FVector& A, const FVector& B)
	{
		return FMath::Acos(FMath::Clamp(FVector::DotProduct(A.GetSafeNormal(), B.GetSafeNormal()), -1.f, 1.f)) * DegreesPerRadian;
	}

	// Drops the height so that angles are measured on the ground plane. A vertical vector becomes
	// zero, which AngleBetween treats as 90 degrees from everything.
	FVector Flat(const FVector& V)
	{
		return FVector(V.X, V.Y, 0.f).GetSafeNormal();
	}

	// A missing character or one without a health component counts as alive; only a health
	// component that says otherwise makes this false.
	bool IsAliveCharacter(const ACorvainCharacter* Character)
	{
		const UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
		return Health == nullptr || Health->IsAlive();
	}

	bool PassesFirstPersonCheck(const APlayerController* PC, const APawn* Pawn, const USceneComponent* Component, const FInteractableCore& Core,
		const FInteractableFirstPersonData& Data)
	{
		const AActor* Owner = Component->GetOwner();
		const APlayerCameraManager* Camera = PC->PlayerCameraManager;
		const FVector CameraLocation = Camera != nullptr ? Camera->GetCameraLocation() : Pawn->GetActorLocation();
		const FRotator CameraRotation = Camera != nullptr ? Camera->GetCameraRotation() : PC->GetControlRotation();
		const ACharacter* OwnerCharacter = Cast<ACharacter>(Owner);
		const UCapsuleComponent* Capsule = OwnerCharacter != nullptr ? OwnerCharacter->GetCapsuleComponent() : nullptr;
		// An owner that is a character is measured and traced at its capsule, so this point can
		// differ from the component's position. The InteractAngle test below relies on that
		// difference; for other owners both directions coincide.
		const FVector Target = IsValid(Capsule) ? Capsule->GetComponentLocation() : Component->GetComponentLocation();
		// Every test must pass and none has side effects: the line of sight, by far the dearest,
		// is traced only for a target the cheap tests let through.
		if (FVector::Dist(CameraLocation, Target) > Data.InteractDistance)
		{
			return false;
		}
		const FVector ToComponent = Component->GetComponentLocation() - CameraLocation;
		// A negative angle turns the view cone off and lets the yaw window decide; if both yaw
		// limits are negative too, the view direction isn't tested. The cone comparison is strict,
		// so an angle of 0 rejects every target.
		if (Data.ControlRotationAngle >= 0.f)
		{
			if (!(AngleBetween(CameraRotation.Vector(), ToComponent) < Data.ControlRotationAngle))
			{
				return false;
			}
		}
		else if ((Data.ControlRotationMinYaw >= 0.f || Data.ControlRotationMaxYaw >= 0.f)
			&& !InteractableChecks::IsYawInWindow(PC->GetControlRotation().Yaw, Data.ControlRotationMinYaw, Data.ControlRotationMaxYaw))
		{
			return false;
		}
		// Limits how far apart the capsule and the component may appear from the camera; a
		// negative value skips the test.
		if (Data.InteractAngle >= 0.f && !(AngleBetween(Target - CameraLocation, ToComponent) <= Data.InteractAngle))
		{
			return false;
		}
		// The pawn is ignored because the ray may start inside it, and the listed actors are
		// ignored so that they don't hide the target.
		FCollisionQueryParams Params(FirstPersonTraceTag, false, Pawn);
		Params.AddIgnoredActors(Core.IgnoredActors);
		FHitResult Hit;
		const UWorld* World = Component->GetWorld();
		// A ray that hits nothing fails as well, so the owner needs collision that blocks this
		// channel, and its hit must come first.
		return World != nullptr && World->LineTraceSingleByChannel(Hit, CameraLocation, Target, FirstPersonTraceChannel, Params) && Hit.GetActor() == Owner;
	}

	// An input-bound ability that runs keeps the character busy, unless all of them are jumps
	// and the object allows that.
	bool PassesAbilityCheck(const APlayerCharacter* Player, bool bInteractWhenJumping)
	{
		const UAbilitySystemComponent* Abilities = Player->GetAbilitySystemComponent();
		if (Abilities == nullptr)
		{
			return true;
		}
		for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
		{
			// Abilities without an input binding, such as passive ones, don't count as keeping the
			// character busy.
			if (Spec.InputID == INDEX_NONE || !Spec.IsActive())
			{
				continue;
			}
			// A spec whose ability object is gone can't be recognised as a jump, so it blocks the
			// interaction.
			if (!bInteractWhenJumping || !IsValid(Spec.Ability) || !Spec.Ability->IsA<UGameplayAbility_Jump>())
			{
				return false;
			}
		}
		return true;
	}

	bool PassesThirdPersonCheck(const AController* Controller, const APlayerCharacter* Player, const USceneComponent* Component,
		const FInteractablePerspectiveSettings& Settings)
	{
		if (!IsAliveCharacter(Player) || !PassesAbilityCheck(Player, Settings.bInteractWhenJumping))
		{
			return false;
		}
		const FInteractableThirdPersonData& Data = Settings.ThirdPerson;
		const FVector Forward = Flat(Component->GetForwardVector());
		if (Data.CharacterAngle > 0.f)
		{
			// The offset slides the tip of the cone along the forward axis. With a 60 degree angle
			// and an offset of -50, a player 50 in front and 50 to the side is about 27 degrees
			// off and passes the limit of 30; without the offset it would be 45 and fail.
			const FVector Apex = Component->GetComponentLocation() + Data.CharacterAngleBaseOffset * Forward;
			if (AngleBetween(Forward, Flat(Player->GetActorLocation() - Apex)) > Data.CharacterAngle / 2.f)
			{
				return false;
			}
		}
		// The view is negated because a player facing the component looks against its forward
		// vector. With a limit of 90, looking straight at its front gives 0 and passes, while
		// turning 60 degrees away exceeds 45 and fails. Zero or less skips the test.
		return !(Data.ControlRotationAngle > 0.f) || AngleBetween(Forward, -Flat(Controller->GetControlRotation().Vector())) <= Data.ControlRotationAngle / 2.f;
	}
}

// Only the capsule counts, so a character's mesh or other primitives crossing the volume don't add
// or remove the character a second time.
ACorvainCharacter* InteractableChecks::AsOverlappingCharacter(AActor* OtherActor, const UPrimitiveComponent* OtherComp)
{
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(OtherActor);
	return IsValid(Character) && OtherComp != nullptr && OtherComp == Character->GetCapsuleComponent() ? Character : nullptr;
}

bool InteractableChecks::IsYawInWindow(float Yaw, float MinYaw, float MaxYaw)
{
	const auto Inside = [MinYaw, MaxYaw](float Value) { return Value >= MinYaw && Value <= MaxYaw; };
	// The shifted comparisons handle windows across north. For -20 to 20, a yaw of 350 is tried as
	// -10 and fits; for 350 to 370, a yaw of 5 is tried as 365 and fits.
	return Inside(Yaw) || (MinYaw < 0.f && Inside(Yaw - 360.f)) || (MaxYaw > 360.f && Inside(Yaw + 360.f));
}

// Vetoes only what it can judge: controllers that aren't player controllers, a missing component,
// and pawns of neither player kind all pass.
bool InteractableChecks::PassesPerspectiveCheck(const AController* Controller, const USceneComponent* Component, const FInteractableCore& Core,
	const FInteractablePerspectiveSettings& Settings)
{
	// Without a menu layer nothing is ever pending on screen; the screen manager has no such state yet.
	const APlayerController* PC = Cast<APlayerController>(Controller);
	if (PC == nullptr || Component == nullptr)
	{
		return true;
	}
	const APawn* Pawn = PC->GetPawn();
	// Tested first, so a first-person pawn never goes through the ability and facing tests of the
	// third-person check.
	if (Pawn != nullptr && Pawn->IsA<AFirstPersonPlayerCharacter>())
	{
		return PassesFirstPersonCheck(PC, Pawn, Component, Core, Settings.FirstPerson);
	}
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn))
	{
		return PassesThirdPersonCheck(PC, Player, Component, Settings);
	}
	return true;
}

// Accepts a real overlap at once and otherwise measures the gap between the shapes, so a caller
// can tolerate small position differences by passing a slack.
bool InteractableChecks::IsWithinReach(const UPrimitiveComponent* Volume, const UPrimitiveComponent* Capsule, float Slack)
{
	if (Volume == nullptr || Capsule == nullptr)
	{
		return false;
	}
	if (Volume->IsOverlappingComponent(Capsule))
	{
		return true;
	}
	const UCapsuleComponent* AsCapsule = Cast<UCapsuleComponent>(Capsule);
	const float Radius = AsCapsule != nullptr ? AsCapsule->GetScaledCapsuleRadius() : 0.f;
	// Half the length of the capsule's straight part: a half height of 90 and a radius of 34 leave
	// 56. The clamp to 0 covers a capsule that is really a sphere, and a primitive that isn't a
	// capsule is reduced to its centre point.
	const float HalfSegment = AsCapsule != nullptr ? FMath::Max(AsCapsule->GetScaledCapsuleHalfHeight() - Radius, 0.f) : 0.f;
	const FVector Center = Capsule->GetComponentLocation();
	const FVector VolumeCenter = Volume->GetComponentLocation();
	// The point of the capsule's axis nearest the volume's centre.
	const FVector Nearest(Center.X, Center.Y, FMath::Clamp(VolumeCenter.Z, Center.Z - HalfSegment, Center.Z + HalfSegment));
	if (const USphereComponent* Sphere = Cast<USphereComponent>(Volume))
	{
		// With centres 150 apart, a sphere radius of 100 and a capsule radius of 34, the gap is
		// 16, which passes a slack of 20.
		return FVector::Dist(Nearest, VolumeCenter) - Sphere->GetScaledSphereRadius() - Radius <= Slack;
	}
	if (const UBoxComponent* Box = Cast<UBoxComponent>(Volume))
	{
		// The inverse transform leaves scale out because the extent is already scaled; using both
		// would apply the scale twice.
		const FVector Local = Volume->GetComponentTransform().InverseTransformPositionNoScale(Nearest);
		const FVector Extent = Box->GetScaledBoxExtent();
		// Each axis contributes only the part that sticks out of the box, so a point inside gives
		// 0 and a gap of minus the radius.
		const FVector Outside(FMath::Max(FMath::Abs(Local.X) - Extent.X, 0.f), FMath::Max(FMath::Abs(Local.Y) - Extent.Y, 0.f), FMath::Max(FMath::Abs(Local.Z) - Extent.Z, 0.f));
		return Outside.Size() - Radius <= Slack;
	}
	// For other shapes there is no distance formula, so only a real overlap counts as reach.
	return false;
}

bool InteractableChecks::AreBothPlayersAlive(const UObject* WorldContext)
{
	if (!UCorvainMultiplayerStatics::IsMultiplayer(WorldContext))
	{
		return true;
	}
	// A player character that can't be found counts as alive here, so the check fails only on one
	// known to be dead.
	return IsAliveCharacter(UCorvainGameplayStatics::GetServerPlayerCharacter(WorldContext)) && IsAliveCharacter(UCorvainGameplayStatics::GetClientPlayerCharacter(WorldContext));
}

TArray<UActorComponent*> InteractableChecks::GetSortedConditions(const AActor* Owner)
{
	TArray<UActorComponent*> Conditions;
	if (Owner == nullptr)
	{
		return Conditions;
	}
	for (UActorComponent* Component : Owner->GetComponents())
	{
		// Asks the class rather than casting to the native interface, so conditions implemented in
		// Blueprint are found too. That is also why components are returned and the priority is
		// read through the dispatcher.
		if (IsValid(Component) && Component->GetClass()->ImplementsInterface(UInteractableCondition::StaticClass()))
		{
			Conditions.Add(Component);
		}
	}
	// A stable sort keeps conditions of equal priority in the order they were gathered, so their
	// merge order doesn't vary with the sort.
	Conditions.StableSort([](const UActorComponent& A, const UActorComponent& B) {
		return IInteractableCondition::Execute_GetInteractConditionPriority(const_cast<UActorComponent*>(&A))
			< IInteractableCondition::Execute_GetInteractConditionPriority(const_cast<UActorComponent*>(&B));
	});
	return Conditions;
}

// Drops pairs in which either side has been destroyed. Both arrays lose the same index, which
// keeps them aligned, and walking backwards means a removal doesn't shift entries still to be
// visited.
void FInteractableCore::RemoveInvalid()
{
	for (int32 Index = OverlappingCharacters.Num() - 1; Index >= 0; --Index)
	{
		if (!OverlappingCharacters[Index].IsValid() || !Managers[Index].IsValid())
		{
			OverlappingCharacters.RemoveAt(Index);
			Managers.RemoveAt(Index);
		}
	}
}

// Does nothing for a character already listed or without a manager, so repeated overlap events
// register once.
void FInteractableCore::AddCharacter(ACorvainCharacter* Character)
{
	if (OverlappingCharacters.Contains(Character))
	{
		return;
	}
	UInteractionManagerComponent* Manager = UInteractionManagerComponent::TryGetInteractionManager(Character);
	if (Manager == nullptr)
	{
		return;
	}
	for (int32 Index = OverlappingCharacters.Num() - 1; Index >= 0; --Index)
	{
		// A manager may still be paired with an earlier character; the old pair goes, so each
		// manager is listed once.
		if (OverlappingCharacters[Index].Get() == Character || Managers[Index].Get() == Manager)
		{
			OverlappingCharacters.RemoveAt(Index);
			Managers.RemoveAt(Index);
		}
	}
	// The pair is stored before the manager is called, so a call back into this object during
	// registration finds the character already listed.
	OverlappingCharacters.Add(Character);
	Managers.Add(Manager);
	Manager->RegisterInteractable(OverlapComponent.Get(), Interactable.Get());
	RemoveInvalid();
}

void FInteractableCore::RemoveCharacter(ACorvainCharacter* Character)
{
	const int32 Index = OverlappingCharacters.IndexOfByKey(Character);
	if (Index != INDEX_NONE)
	{
		UInteractionManagerComponent* Manager = Managers[Index].Get();
		// Taken out of the arrays before the manager is told, so a nested call can't remove the
		// same entry again.
		OverlappingCharacters.RemoveAt(Index);
		Managers.RemoveAt(Index);
		if (Manager != nullptr)
		{
			Manager->UnregisterInteractable(Interactable.Get());
		}
	}
	RemoveInvalid();
}

void FInteractableCore::UnregisterAll()
{
	// The list is moved aside and both arrays emptied first, because a manager's response could
	// come back here and change an array that is being walked.
	const TArray<TWeakObjectPtr<UInteractionManagerComponent>> Known = MoveTemp(Managers);
	Managers.Reset();
	OverlappingCharacters.Reset();
	for (const TWeakObjectPtr<UInteractionManagerComponent>& Manager : Known)
	{
		if (Manager.IsValid())
		{
			Manager->UnregisterInteractable(Interactable.Get());
		}
	}
}

// Reads the volume's current overlaps, not the stored characters, so it also finds those who were
// never registered or were unregistered while inside.
TArray<ACorvainCharacter*> FInteractableCore::FindCharactersInside() const
{
	TArray<ACorvainCharacter*> Inside;
	const UPrimitiveComponent* Volume = OverlapComponent.Get();
	if (Volume == nullptr)
	{
		return Inside;
	}
	TArray<UPrimitiveComponent*> Overlaps;
	Volume->GetOverlappingComponents(Overlaps);
	for (UPrimitiveComponent* Other : Overlaps)
	{
		if (ACorvainCharacter* Character = InteractableChecks::AsOverlappingCharacter(Other != nullptr ? Other->GetOwner() : nullptr, Other))
		{
			Inside.AddUnique(Character);
		}
	}
	return Inside;
}

bool FInteractableCore::IsAnyCharacterInside() const
{
	return FindCharactersInside().Num() > 0;
}

// Returns whether the usable state changed, not whether collision did: enabling a volume that is
// already usable returns false.
bool FInteractableCore::SetInteractableCollisionEnabled(bool bEnabled, bool bTemporarilyDisabled)
{
	UPrimitiveComponent* Volume = OverlapComponent.Get();
	const int32 Previous = State;
	if (!bEnabled)
	{
		// Saved only on the first disable; a second one would otherwise overwrite the real setup
		// with the no-collision profile.
		if (Volume != nullptr && !SavedCollision.IsSet())
		{
			const FBodyInstance& Body = Volume->BodyInstance;
			SavedCollision = FInteractableSavedCollision{Body.GetCollisionProfileName(), Body.GetCollisionEnabled(), Body.GetObjectType(), Body.GetResponseToChannels()};
		}
		// The state is cleared and the managers are released before collision goes, so end-overlap
		// events raised by the profile change find an empty list.
		State = 0;
		UnregisterAll();
		if (Volume != nullptr)
		{
			Volume->SetCollisionProfileName(UCollisionProfile::NoCollision_ProfileName, true);
		}
		return Previous != 0;
	}
	if (Volume != nullptr && SavedCollision.IsSet())
	{
		const FInteractableSavedCollision Saved = SavedCollision.GetValue();
		// Cleared before the restore, so the next disable takes a fresh copy, including any
		// collision changes made in the meantime.
		SavedCollision.Reset();
		// A custom setup has no named profile to load its values from, so the enabled mode, object
		// type and responses are put back one by one, followed by an explicit overlap update.
		if (Saved.ProfileName == UCollisionProfile::CustomCollisionProfileName)
		{
			Volume->SetCollisionEnabled(Saved.CollisionEnabled);
			Volume->SetCollisionObjectType(Saved.ObjectType);
			Volume->SetCollisionResponseToChannels(Saved.Responses);
			Volume->UpdateOverlaps();
		}
		else
		{
			Volume->SetCollisionProfileName(Saved.ProfileName, true);
		}
	}
	// A temporary disable restores collision but keeps the state at 0. Overlaps go on being
	// tracked, so it is still possible to see when everyone has left, while no manager offers the
	// interactable.
	State = bTemporarilyDisabled ? 0 : 1;
	if (bTemporarilyDisabled)
	{
		UnregisterAll();
	}
	else
	{
		// Characters already standing inside may get no new begin event, so they are added here;
		// AddCharacter skips those that the restored overlaps have just registered.
		for (ACorvainCharacter* Character : FindCharactersInside())
		{
			AddCharacter(Character);
		}
	}
	return State != Previous;
}
