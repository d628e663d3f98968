#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "AI/Navigation/NavAgentInterface.h"
#include "Pawn.generated.h"

class AController;
class APlayerState;
class UInputComponent;
class UPawnMovementComponent;
class UPrimitiveComponent;

UENUM()
namespace EAutoReceiveInput
{
	enum Type : int
	{
		Disabled,
		Player0,
		Player1,
		Player2,
		Player3,
	};
}

// Which pawns an AI controller of their AIControllerClass takes over as they appear.
UENUM(BlueprintType)
enum class EAutoPossessAI : uint8
{
	Disabled,
	// Pawns loaded with the level.
	PlacedInWorld,
	// Pawns spawned during play.
	Spawned,
	PlacedInWorldOrSpawned,
};

/**
 * An actor a controller can possess. Movement input adds up between movement steps
 * (AddMovementInput; ignored while the controller ignores move input, unless forced) and is
 * consumed once a step by the movement component, which then reads it as the last input.
 * A locally controlled pawn gets its input component at (client) restart, and the controller's
 * input stack includes it while the pawn's input is enabled.
 */
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor, public INavAgentInterface
{
	GENERATED_BODY()

public:
	APawn();
	explicit APawn(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Pawn")
	TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer = EAutoReceiveInput::Disabled;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float BaseEyeHeight = 64.f;

	// The authority gives such a pawn a controller of AIControllerClass in its
	// PostInitializeComponents, so the pawn is possessed before its BeginPlay. Never on a client.
	UPROPERTY(EditAnywhere, Category = "Pawn")
	EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pawn")
	TSubclassOf<AController> AIControllerClass;

	UPROPERTY(ReplicatedUsing = OnRep_Controller)
	AController* Controller = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	uint32 bUseControllerRotationPitch : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	uint32 bUseControllerRotationYaw : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	uint32 bUseControllerRotationRoll : 1;

	virtual void Destroyed() override;
	virtual void PostInitializeComponents() override;
	// Spawns an AIControllerClass controller that possesses this pawn (on the authority only).
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SpawnDefaultController();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	virtual void Restart();
	// On the owning machine once its controller takes the pawn: Restart and the input component.
	virtual void PawnClientRestart();

	// Movement input.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input", meta = (Keywords = "AddInput"))
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.f, bool bForce = false);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual FVector ConsumeMovementInputVector();
	void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
	FVector Internal_GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector Internal_GetLastMovementInputVector() const { return LastControlInputVector; }
	FVector Internal_ConsumeMovementInputVector();
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual bool IsMoveInputIgnored() const;

	// A noise this pawn is responsible for, made by NoiseMaker (this pawn when null), at the
	// maker's location when bUseNoiseMakerLocation, else at NoiseLocation.
	void PawnMakeNoise(float Loudness, FVector NoiseLocation, bool bUseNoiseMakerLocation = true, AActor* NoiseMaker = nullptr);

	// Look input goes to the local player controller, which turns its control rotation.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerPitchInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerYawInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerRollInput(float Val);
	// Takes the control rotation's axes that bUseControllerRotation* name.
	virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

	// Input component.
	virtual void EnableInput(APlayerController* PlayerController) override;
	virtual void DisableInput(APlayerController* PlayerController) override;
	bool InputEnabled() const { return bInputEnabled; }
	virtual UInputComponent* CreatePlayerInputComponent();
	virtual void DestroyPlayerInputComponent();

	// What the pawn stands on; none for a plain pawn.
	virtual UPrimitiveComponent* GetMovementBase() const { return nullptr; }
	virtual FVector GetNavAgentLocation() const override { return GetActorLocation() - FVector(0.f, 0.f, BaseEyeHeight); }
	// Its navigation movement's agent size, "any" without one.
	virtual const FNavAgentProperties& GetNavAgentPropertiesRef() const override;

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	AController* GetController() const { return Controller; }
	virtual UNetConnection* GetNetConnection() const override;
	template <class T>
	T* GetController() const { return Cast<T>(Controller); }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	APlayerState* GetPlayerState() const { return PlayerState; }
	template <class T>
	T* GetPlayerState() const { return Cast<T>(PlayerState); }
	void SetPlayerState(APlayerState* NewPlayerState);

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual bool IsLocallyControlled() const;
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual bool IsPlayerControlled() const;
	bool IsControlled() const { return Controller != nullptr; }
	virtual FRotator GetControlRotation() const;
	virtual FVector GetPawnViewLocation() const { return GetActorLocation() + FVector(0.f, 0.f, BaseEyeHeight); }
	// From the eye height, along the control rotation.
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	virtual UPawnMovementComponent* GetMovementComponent() const { return nullptr; }

	// Leaves its controller before the pawn goes away.
	virtual void DetachFromControllerPendingDestroy();

	UFUNCTION()
	virtual void OnRep_Controller() {}
	// A client links the player state it was sent to this pawn, as possession does on the server,
	// so that the player state's pawn is the same on every machine.
	UFUNCTION()
	virtual void OnRep_PlayerState();

protected:
	// Binds the pawn's input; called once when its input component is made.
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}

	FVector ControlInputVector = FVector::ZeroVector;
	FVector LastControlInputVector = FVector::ZeroVector;
	uint8 bInputEnabled : 1;

private:
	void InitPawnDefaults();
	void LinkPlayerState();

	UPROPERTY(ReplicatedUsing = OnRep_PlayerState)
	APlayerState* PlayerState = nullptr;
	// The player state this pawn last linked itself to, so that a replicated change unlinks it.
	TWeakObjectPtr<APlayerState> LinkedPlayerState;
};
