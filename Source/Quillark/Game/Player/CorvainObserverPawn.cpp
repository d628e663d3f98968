/*
 * Lets a player without a character watch the other player characters through a camera on a spring
 * arm. BeginPlay spawns the camera, hangs it on the arm and picks the first character to follow.
 * SpectateNextPlayer chooses a character and AttachTo moves the arm and pawn onto it, copies its
 * arm settings and points the controller's view at the camera. Tick then turns the arm from the
 * stored rate input, so the view direction belongs to the spectator and not to the character
 * followed.
 */
#include "Game/Player/CorvainObserverPawn.h"

#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "EngineUtils.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerState.h"
#include "ZRNCameraSpringArmComponent.h"

ACorvainSpectatorPawn::ACorvainSpectatorPawn()
{
	ConstructSpectator();
}

ACorvainSpectatorPawn::ACorvainSpectatorPawn(const FObjectInitializer& ObjectInitializer)
	: ASpectatorPawn(ObjectInitializer)
{
	ConstructSpectator();
}

// Default subobjects can be created only during construction, so this may be called only from the
// constructors.
void ACorvainSpectatorPawn::ConstructSpectator()
{
	CameraArm = CreateDefaultSubobject<UZRNCameraSpringArmComponent>(TEXT("SpectatorCameraArm"));
	CameraArm->SetupAttachment(GetRootComponent());
}

void ACorvainSpectatorPawn::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	if (Camera == nullptr && World != nullptr)
	{
		FActorSpawnParameters Params;
		Params.Owner = this;
		// The camera must appear even if something occupies the spawn point, since AttachTo uses
		// it as the view target.
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Camera = World->SpawnActor<ACameraActor>(ACameraActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
	}
	if (Camera != nullptr)
	{
		Camera->AttachToComponent(CameraArm, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	}
	// This comes last because AttachTo needs the camera to exist before it can switch the view to
	// it.
	SpectateNextPlayer();
}

void ACorvainSpectatorPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	PlayerInputComponent->BindAxis(TEXT("TurnRate"), this, &ACorvainSpectatorPawn::HandleTurnRateAxis);
	PlayerInputComponent->BindAxis(TEXT("LookUpRate"), this, &ACorvainSpectatorPawn::HandleLookUpRateAxis);
	PlayerInputComponent->BindAction(TEXT("SpectatePrev"), IE_Pressed, this, &ACorvainSpectatorPawn::OnInteractPressed);
	PlayerInputComponent->BindAction(TEXT("SpectatePrev"), IE_Released, this, &ACorvainSpectatorPawn::OnInteractReleased);
	PlayerInputComponent->BindAction(TEXT("SpectateNext"), IE_Pressed, this, &ACorvainSpectatorPawn::OnSecondaryInteractPressed);
	PlayerInputComponent->BindAction(TEXT("SpectateNext"), IE_Released, this, &ACorvainSpectatorPawn::OnSecondaryInteractReleased);
}

// Steps through the characters in iterator order and wraps around. With A, B and C while following
// B, A is kept as the fallback, B marks the position and C replaces A and ends the loop. While
// following C nothing comes after it, so the fallback A is taken.
void ACorvainSpectatorPawn::SpectateNextPlayer()
{
	APlayerCharacter* Candidate = nullptr;
	bool bPassedFollowed = false;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		APlayerCharacter* Character = *It;
		if (!IsValid(Character))
		{
			continue;
		}
		if (!SpectatedCharacter.IsValid())
		{
			Candidate = Character;
		}
		else if (Character == SpectatedCharacter.Get())
		{
			bPassedFollowed = true;
		}
		else if (bPassedFollowed)
		{
			Candidate = Character;
			break;
		}
		else if (Candidate == nullptr)
		{
			Candidate = Character;
		}
	}
	// If the followed character is the only one, no candidate is found and the view stays as it
	// is.
	if (Candidate != nullptr && Candidate != SpectatedCharacter.Get())
	{
		AttachTo(Candidate);
	}
}

void ACorvainSpectatorPawn::AttachTo(TWeakObjectPtr<APlayerCharacter> Character)
{
	// Two weak pointers that are both invalid compare equal, so passing null while following
	// nobody also ends here.
	if (Character == SpectatedCharacter)
	{
		return;
	}
	SpectatedCharacter = Character;
	USceneComponent* Root = Character.IsValid() ? Character->GetRootComponent() : nullptr;
	if (Root == nullptr)
	{
		return;
	}
	// The arm is attached to the character's root directly, no longer to this pawn's, and the pawn
	// is attached beside it so that it travels along.
	CameraArm->AttachToComponent(Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
	AttachToComponent(Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
	if (const UZRNCameraSpringArmComponent* CharacterArm = Character->FindComponentByClass<UZRNCameraSpringArmComponent>())
	{
		// These values are copied once per switch; later changes to the character's own arm do not
		// reach the spectator's.
		CameraArm->BaseArmLength = CharacterArm->BaseArmLength;
		CameraArm->BaseSocketOffset = CharacterArm->BaseSocketOffset;
		CameraArm->ModificationAlpha = CharacterArm->ModificationAlpha;
	}
	if (ACorvainPlayerController* Controller = GetPlayerController(); IsValid(Controller))
	{
		// A blend time of 0 makes the view cut to the camera at once.
		Controller->SetViewTargetWithBlend(Camera, 0.f, EViewTargetBlendFunction::VTBlend_Linear, 0.f, false);
	}
}

ACorvainPlayerController* ACorvainSpectatorPawn::GetPlayerController() const
{
	return Cast<ACorvainPlayerController>(GetController());
}

FText ACorvainSpectatorPawn::GetSpectatedCharName() const
{
	const APlayerState* State = SpectatedCharacter.IsValid() ? SpectatedCharacter->GetPlayerState() : nullptr;
	return State != nullptr ? FText::AsCultureInvariant(State->GetPlayerName()) : FText::GetEmpty();
}

float ACorvainSpectatorPawn::RateDelta(float AxisValue)
{
	// Both comparisons are strict, so a value exactly on the edge gives 0. Beyond it the whole
	// value is scaled, not just the part past the edge.
	return AxisValue > AxisDeadZone || AxisValue < -AxisDeadZone ? AxisValue * RateFactor : 0.f;
}

void ACorvainSpectatorPawn::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Per tick, not per second: the rate input is a step of the view each frame.
	FRotator Delta(RateDelta(LookUpRateValue), RateDelta(TurnRateValue), 0.f);
	const ACorvainPlayerController* Controller = GetPlayerController();
	if (Controller != nullptr && Controller->PlayerCameraManager != nullptr)
	{
		// The camera manager updates the stored rotation in place and applies its view limits. The
		// fallback below adds the step without any limits.
		Controller->PlayerCameraManager->ProcessViewRotation(DeltaSeconds, SpectatorViewRotation, Delta);
	}
	else
	{
		SpectatorViewRotation.Pitch += Delta.Pitch;
		SpectatorViewRotation.Yaw += Delta.Yaw;
	}
	// The rotation is set in world space every tick, so the followed character's turning,
	// inherited through the attachment, does not swing the view.
	CameraArm->SetWorldRotation(SpectatorViewRotation);
}
