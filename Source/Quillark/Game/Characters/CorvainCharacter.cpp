/*
 * Implements a character assembled from components: the constructors create them, and BeginPlay
 * introduces them to their owner once content has set its properties. From then on Tick turns the
 * movement velocity into root space for animation, lets go of a hazard that has ended and imposes
 * any knockback velocity. A callback after each movement update measures how far the character
 * really moved. The remaining methods answer queries about eyes, aim, soft collision and control
 * flags, mostly with a neutral result when a component is absent.
 */
#include "Game/Characters/CorvainCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameMode.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "Net/UnrealNetwork.h"

namespace
{
	const FName PawnProfileName(TEXT("Pawn"));
	const FName CharacterMeshProfileName(TEXT("CharacterMesh"));
	// The soft-collision shapes' own object type ("SoftCollision" in the engine's configuration).
	constexpr ECollisionChannel SoftCollisionChannel = ECC_GameTraceChannel9;
}

// FObjectInitializer::Get() returns the initializer of the object now being constructed, so this
// works only as part of normal object creation.
ACorvainCharacter::ACorvainCharacter()
	: ACorvainCharacter(FObjectInitializer::Get(), true)
{
}

ACorvainCharacter::ACorvainCharacter(const FObjectInitializer& ObjectInitializer)
	: ACorvainCharacter(ObjectInitializer, true)
{
}

// The movement class has to be replaced before Super runs, because ACharacter creates its movement
// component in its own constructor. Passing false hands the initializer on untouched, so a derived
// class keeps the movement class it has chosen itself.
ACorvainCharacter::ACorvainCharacter(const FObjectInitializer& ObjectInitializer, bool bUseCorvainMovement)
	: Super(bUseCorvainMovement ? ObjectInitializer.SetDefaultSubobjectClass<UCorvainMovementComponent>(ACharacter::CharacterMovementComponentName) : ObjectInitializer)
{
	CreateCorvainCharacterComponents();
}

// May only be called from a constructor, since CreateDefaultSubobject is not allowed at any other
// time.
void ACorvainCharacter::CreateCorvainCharacterComponents()
{
	bReplicates = true;
	PrimaryActorTick.bCanEverTick = true;
	HealthComponent = CreateDefaultSubobject<UHealthComponent>(TEXT("Health"));
	SlowdownComponent = CreateDefaultSubobject<USlowdownComponent>(TEXT("SlowdownComponent"));
	AnimationMessagingComponent = CreateDefaultSubobject<UAnimationMessagingComponent>(TEXT("AnimationMessagingComponent"));
	AnimationMessagingComponent->SetIsReplicatedByDefault(true);
	SoftCollisionComponent = CreateDefaultSubobject<UCharacterSoftCollisionComponent>(TEXT("SoftCollisionComponent"));
	HitboxManagerComponent = CreateDefaultSubobject<UHitboxManagerComponent>(TEXT("HitboxManagerComponent"));
	RootMotionMovementComponent = CreateDefaultSubobject<URootMotionMovementComponent>(TEXT("RootMotionMovementComponent"));
	MetaModifierOwnerComponent = CreateDefaultSubobject<UMetaModifierOwnerComponent>(TEXT("MetaModifierOwner"));
	MetaModifierConnectionComponent = CreateDefaultSubobject<UMetaModifierConnectionComponent>(TEXT("MetaModifierConnection"));
	AnimEffectTracker = CreateDefaultSubobject<UCorvainCharacterAnimEffectTracker>(TEXT("AnimEffectTracker"));
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// The false argument leaves out the overlap update, which has no use while the object is
		// still being constructed.
		Capsule->SetCollisionProfileName(PawnProfileName, false);
		// Exists only if there is a capsule to attach it to; FitSoftCollisionShape tests for the
		// same capsule before it touches the shape.
		SoftCollisionShape = CreateDefaultSubobject<UCapsuleComponent>(TEXT("SoftCollisionShape"));
		SoftCollisionShape->SetupAttachment(Capsule);
		// Every channel, named or not, passes it: no trace or move ever meets it.
		SoftCollisionShape->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		SoftCollisionShape->SetCollisionObjectType(SoftCollisionChannel);
		// Has to come before the next call: it resets every channel and would wipe out the one
		// overlap response the shape needs.
		SoftCollisionShape->SetCollisionResponseToAllChannels(ECR_Ignore);
		SoftCollisionShape->SetCollisionResponseToChannel(SoftCollisionChannel, ECR_Overlap);
		// Soft collision asks for its overlaps once a frame; moves need not keep them.
		SoftCollisionShape->SetGenerateOverlapEvents(false);
	}
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		CharacterMesh->SetCollisionProfileName(CharacterMeshProfileName, false);
		CharacterMesh->SetGenerateOverlapEvents(true);
	}
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->SetIsReplicatedByDefault(true);
	}
}

void ACorvainCharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainCharacter, LocomotionData);
	DOREPLIFETIME(ACorvainCharacter, DisplayName);
}

void ACorvainCharacter::BeginPlay()
{
	Super::BeginPlay();
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	// An anim class given after the mesh registered (a map's actor properties, a deferred spawn)
	// has no instance yet.
	if (CharacterMesh != nullptr && CharacterMesh->GetAnimInstance() == nullptr && CharacterMesh->GetAnimClass() != nullptr)
	{
		CharacterMesh->SetAnimInstanceClass(CharacterMesh->GetAnimClass());
	}
	// Null when the mesh runs an animation instance of some other class; such a character skips
	// the registration below.
	CharacterAnimInstance = CharacterMesh != nullptr ? Cast<UCorvainCharacterAnimInstance>(CharacterMesh->GetAnimInstance()) : nullptr;
	if (CharacterAnimInstance != nullptr)
	{
		CharacterAnimInstance->RegisterOwner(this, AnimationMessagingComponent);
	}
	AnimationMessagingComponent->RegisterOwner(this);
	RootMotionMovementComponent->RegisterOwner(this);
	// Sized here and not in the constructor, which runs before content's capsule size is loaded,
	// and ahead of the registration, so that the soft-collision component starts with the final
	// shape.
	FitSoftCollisionShape();
	SoftCollisionComponent->RegisterOwner(this);
	for (const TSubclassOf<ULocomotionSpecialCharacterInfo_Base>& InfoClass : SpecialLocomotionDataClasses)
	{
		if (InfoClass.Get() != nullptr)
		{
			// Each character gets its own object, with itself as outer. Empty entries are skipped,
			// and a class listed twice keeps only the object made last, because Add replaces the
			// value under an existing key.
			LocomotionData.SpecialInfo.Add(InfoClass, NewObject<ULocomotionSpecialCharacterInfo_Base>(this, InfoClass.Get()));
		}
	}
	APlayerFluidManager* FluidManager = APlayerFluidManager::Get(this);
	if (IsValid(FluidManager) && !FluidManager->IsActorBeingDestroyed() && CharacterMesh != nullptr)
	{
		FluidManager->RegisterFluidAffectMesh(CharacterMesh);
	}
	OnCharacterMovementUpdated.AddUniqueDynamic(this, &ACorvainCharacter::PostCharacterMovementUpdate);
	UWorld* World = GetWorld();
	// GetAuthGameMode returns null on clients, so only the server reports the spawn.
	if (ACorvainGameMode* GameMode = World != nullptr ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		GameMode->OnCharacterSpawned(this);
	}
	MetaModifierConnectionComponent->OnConnectionsChanged.AddUniqueDynamic(this, &ACorvainCharacter::HandleMetaModifierConnectionsChanged);
	MetaModifierConnectionComponent->OnModifierChanged.AddUniqueDynamic(this, &ACorvainCharacter::HandleMetaModifierChanged);
}

void ACorvainCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	LocomotionData.Character = this;
	const USceneComponent* Root = GetRootComponent();
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const FVector Velocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
	// The inverse transform removes the root's rotation and also its scale. At unit scale, a
	// character yawed 90 degrees and moving at 600 along world Y reads as (600, 0, 0), straight
	// ahead; at scale 2 it would read 300.
	LocomotionData.CurrentLocomotionInfo.Velocity = Root != nullptr ? Root->GetComponentTransform().InverseTransformVector(Velocity) : Velocity;
	LocomotionData.CurrentLocomotionInfo.Rotation = Root != nullptr ? LocomotionRootRotator.Get(Root->GetComponentQuat()) : FRotator::ZeroRotator;
	if (bIsAffectedByHazard)
	{
		UObject* Hazard = CurrentAffectingHazard;
		// The order matters: the interface test needs a valid object, and Execute_IsAlive asserts
		// on one that lacks the interface.
		if (!IsValid(Hazard) || !Hazard->GetClass()->ImplementsInterface(UImmobilizingHazard::StaticClass()) || !IImmobilizingHazard::Execute_IsAlive(Hazard))
		{
			HandleLeftImmobilizingHazard(nullptr);
		}
	}
	// Written again on every tick while the knockback lasts, so friction or input in between
	// cannot wear it down.
	if (bIsKnockback)
	{
		UCharacterMovementComponent* Mover = GetCharacterMovement();
		if (Mover != nullptr)
		{
			// Walking holds the character to the floor and discards vertical speed, so a knockback
			// with any Z has to switch to falling first. This also happens when gravity is kept; Z
			// is then left to the falling movement.
			if (Mover->IsMovingOnGround() && FMath::Abs(CurrentKnockbackVelocity.Z) > 1e-8f)
			{
				Mover->SetMovementMode(MOVE_Falling);
			}
			Mover->Velocity.X = CurrentKnockbackVelocity.X;
			Mover->Velocity.Y = CurrentKnockbackVelocity.Y;
			if (!bKnockbackKeepsGravity)
			{
				Mover->Velocity.Z = CurrentKnockbackVelocity.Z;
			}
		}
	}
	RefreshMetaModifiers();
}

// Measures two velocities. RealizedVelocity runs from the end of the previous call, so it includes
// shifts made between movement updates; CharacterMovementVelocity covers this update alone. If the
// last call ended at X = 90 and this update moves from 100 to 105 in 0.05 s, they are 300 and 100.
// A step of zero time gives zero for both instead of a division by zero.
void ACorvainCharacter::PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity)
{
	const FVector Location = GetRootComponent() != nullptr ? GetActorLocation() : FVector::ZeroVector;
	RealizedVelocity = DeltaSeconds > 0.f ? (Location - PreviousMovementLocation) / DeltaSeconds : FVector::ZeroVector;
	// Stored only after the line above has used the old value, and also on a zero time step, so
	// the next measurement starts from here.
	PreviousMovementLocation = Location;
	CharacterMovementVelocity = DeltaSeconds > 0.f ? (Location - OldLocation) / DeltaSeconds : FVector::ZeroVector;
}

void ACorvainCharacter::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	// Always through the event, so content can move the eyes.
	GetCustomEyesViewPoint(OutLocation, OutRotation);
}

// The default behind the event. It falls back on Super's version explicitly, because this class's
// own GetActorEyesViewPoint raises the event again and would recurse without end.
void ACorvainCharacter::GetCustomEyesViewPoint_Implementation(FVector& Location, FRotator& Rotation) const
{
	const USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (EyePointSocketName.IsNone() || CharacterMesh == nullptr)
	{
		Super::GetActorEyesViewPoint(Location, Rotation);
		return;
	}
	const FTransform Socket = CharacterMesh->GetSocketTransform(EyePointSocketName);
	Location = Socket.GetLocation();
	Rotation = Socket.Rotator();
}

void ACorvainCharacter::SetGenericTeamId(const FGenericTeamId& NewTeamId)
{
	if (NewTeamId.GetId() != TeamId)
	{
		TeamId = NewTeamId.GetId();
	}
}

// Reports an aim in every case, unlike the interface's default. Without a root component the
// direction is the zero rotator, still with true.
bool ACorvainCharacter::GetAimDirInterface_Implementation(FRotator& OutAimDir) const
{
	OutAimDir = GetAimDirRot();
	return true;
}

UPrimitiveComponent* ACorvainCharacter::GetSoftCollisionPrimitive_Implementation() const
{
	return SoftCollisionShape;
}

// Turning off the capsule's query collision or making it ignore pawns is enough to make this
// false.
bool ACorvainCharacter::IsCollisionValid_Implementation() const
{
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	return Capsule != nullptr && Capsule->IsQueryCollisionEnabled() && Capsule->GetCollisionResponseToChannel(ECC_Pawn) != ECR_Ignore;
}

void ACorvainCharacter::FitSoftCollisionShape()
{
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (Capsule == nullptr)
	{
		return;
	}
	// Content sizes the capsule; the shape follows it, in the capsule's own (unscaled) units.
	const float Margin = FMath::Max(0.f, SoftCollisionMargin);
	const float Radius = Capsule->GetUnscaledCapsuleRadius();
	// The margin is in world units, but the shape inherits the capsule's scale, so the margin is
	// divided by that scale first. With radius 40, scale 2 and margin 10 the shape gets 40 + 10 /
	// 2 = 45, which is 90 in the world: the capsule's 80 plus 10. The lower bound and the fallback
	// of 1 keep the division away from zero.
	const float Scale = Radius > UE_KINDA_SMALL_NUMBER ? FMath::Max(Capsule->GetScaledCapsuleRadius() / Radius, UE_KINDA_SMALL_NUMBER) : 1.f;
	SoftCollisionShape->SetCapsuleSize(Radius + Margin / Scale, Capsule->GetUnscaledCapsuleHalfHeight() + Margin / Scale);
}

FRotator ACorvainCharacter::GetAimDirRot() const
{
	return GetRootComponent() != nullptr ? GetActorRotation() : FRotator::ZeroRotator;
}

void ACorvainCharacter::AttachGun_Implementation(AActor* Gun)
{
	if (Gun != nullptr)
	{
		// Keeps the gun's present relative transform as its offset from the character's root, with
		// no socket involved; true welds simulated bodies together.
		Gun->AttachToActor(this, FAttachmentTransformRules(EAttachmentRule::KeepRelative, true));
	}
}

// The zero vector stands for a missing mesh or an unknown bone, and a caller cannot tell it from a
// bone at the world origin.
FVector ACorvainCharacter::GetBoneWorldLocation(FName BoneName) const
{
	const USkeletalMeshComponent* CharacterMesh = GetMesh();
	return CharacterMesh != nullptr ? CharacterMesh->GetBoneLocation(BoneName) : FVector::ZeroVector;
}

// Matches the exact class only: asking for a parent class does not find an object stored under its
// subclass. BeginPlay fills the map, so earlier calls can return null.
ULocomotionSpecialCharacterInfo_Base* ACorvainCharacter::GetSpecialLocomotionInfoOfClass(TSubclassOf<ULocomotionSpecialCharacterInfo_Base> Class) const
{
	ULocomotionSpecialCharacterInfo_Base* const* Found = LocomotionData.SpecialInfo.Find(Class);
	return Found != nullptr ? *Found : nullptr;
}

// True if any of the asked bits is set: asking for 6 while 2 is set gives true. DisableEverything
// is the exception and needs all eight bits, since otherwise a single disabled control would pass
// for all of them.
bool ACorvainCharacter::HasControlFlags(ECharacterControlFlags Flags) const
{
	const uint8 Current = static_cast<uint8>(GetControlFlags());
	if (Flags == ECharacterControlFlags::DisableEverything)
	{
		return Current == 255;
	}
	return (static_cast<uint8>(Flags) & Current) != 0;
}

// Changes only the given bits, and Flag may combine several: clearing 4 from 5 leaves 1. It edits
// the ControlFlags field itself, whereas HasControlFlags reads through GetControlFlags.
void ACorvainCharacter::ModifyControlFlag(ECharacterControlFlags Flag, bool bSet)
{
	const uint8 Bits = static_cast<uint8>(Flag);
	const uint8 Current = static_cast<uint8>(ControlFlags);
	ControlFlags = static_cast<ECharacterControlFlags>(bSet ? (Current | Bits) : (Current & ~Bits));
}

// Every mode but MOVE_Walking counts as air, including swimming and navmesh walking, and so does a
// missing movement component. This is narrower than the IsMovingOnGround test in Tick, which
// accepts navmesh walking as ground.
bool ACorvainCharacter::InAir() const
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	return Movement == nullptr || Movement->MovementMode != MOVE_Walking;
}

void ACorvainCharacter::SetClientSidePredictableLocation(const FVector& Location)
{
	// On a machine that does not control this character the call is ignored and the stored
	// location stays as it was.
	if (IsLocallyControlled())
	{
		ClientSidePredictableLocation = Location;
	}
}
