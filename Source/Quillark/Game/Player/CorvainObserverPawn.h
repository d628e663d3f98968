#pragma once

#include "CoreMinimal.h"
#include "GameFramework/ObserverPawn.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainObserverPawn.generated.h"

class ACameraActor;
class ACorvainPlayerController;
class APlayerCharacter;
class UInputComponent;
class UZRNCameraSpringArmComponent;

/**
 * ACorvainSpectatorPawn, the game's observer pawn (its files named as the engine's
 * GameFramework/ObserverPawn.h): a watching player's pawn. It rides along with one player
 * character, looking through a camera on an arm that takes the character's own arm settings,
 * swings the view around it with the two rate axes and steps on to the next character with either
 * spectate action (both step forward).
 */
UCLASS(Blueprintable)
class QUILLARK_API ACorvainSpectatorPawn : public ASpectatorPawn
{
	GENERATED_BODY()

public:
	ACorvainSpectatorPawn();
	explicit ACorvainSpectatorPawn(const FObjectInitializer& ObjectInitializer);

	// Axis values within the dead zone turn nothing; the others turn by the factor per tick.
	static constexpr float AxisDeadZone = 0.05f;
	static constexpr float RateFactor = 3.f;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	// Follows the character after the one followed, in the world's actor order (the first when
	// the followed one is last; the last when none is followed yet).
	void SpectateNextPlayer();
	// Follows the character unless it is the one followed already.
	void AttachTo(TWeakObjectPtr<APlayerCharacter> Character);
	// The pawn's controller when it is the game's.
	ACorvainPlayerController* GetPlayerController() const;
	APlayerCharacter* GetSpectatedCharacter() const { return SpectatedCharacter.Get(); }
	const FRotator& GetSpectatorViewRotation() const { return SpectatorViewRotation; }

	// The followed player's name, or empty text.
	UFUNCTION(BlueprintPure, Category = "Spectator")
	FText GetSpectatedCharName() const;

	void HandleTurnRateAxis(float Value) { TurnRateValue = Value; }
	void HandleLookUpRateAxis(float Value) { LookUpRateValue = Value; }
	void OnInteractPressed() { SpectateNextPlayer(); }
	void OnInteractReleased() {}
	void OnSecondaryInteractPressed() { SpectateNextPlayer(); }
	void OnSecondaryInteractReleased() {}

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spectator")
	UZRNCameraSpringArmComponent* CameraArm = nullptr;

	// The view target; spawned at begin of play, as this engine's actors own no actors.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spectator")
	ACameraActor* Camera = nullptr;

private:
	void ConstructSpectator();
	static float RateDelta(float AxisValue);

	TWeakObjectPtr<APlayerCharacter> SpectatedCharacter;
	float TurnRateValue = 0.f;
	float LookUpRateValue = 0.f;
	FRotator SpectatorViewRotation = FRotator::ZeroRotator;
};
