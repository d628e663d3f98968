#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

struct FNavAgentProperties;

class APawn;
class APlayerState;

// A non-physical actor that possesses a pawn and holds a player state.
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController();
	explicit AController(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(ReplicatedUsing = OnRep_PlayerState, BlueprintReadOnly, Category = "Controller")
	APlayerState* PlayerState = nullptr;

	// The spot the game mode last started this controller's pawn at.
	TWeakObjectPtr<AActor> StartSpot;

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Possession: only the authority possesses.
	void Possess(APawn* InPawn);
	void UnPossess();
	virtual void SetPawn(APawn* InPawn);
	// Called when the possessed pawn is about to be destroyed.
	virtual void PawnPendingDestroy(APawn* InPawn);

	// The controller's state: "Inactive" until a player controller possesses a pawn, "Playing"
	// from then on (on the authority at possession, on the owning client once its pawn arrived),
	// "Inactive" again after unpossession.
	FName GetStateName() const { return StateName; }
	bool IsInState(FName InStateName) const { return StateName == InStateName; }
	virtual void ChangeState(FName NewState) { StateName = NewState; }
	static const FName NAME_Inactive;
	static const FName NAME_Playing;

	UFUNCTION(BlueprintCallable, Category = "Pawn", meta = (DisplayName = "Get Controlled Pawn"))
	APawn* K2_GetPawn() const { return Pawn; }
	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const { return Cast<T>(Pawn); }
	template <class T>
	T* GetPlayerState() const { return Cast<T>(PlayerState); }
	// Where this controller's moves start: its pawn's navigation-agent location, FVector(FLT_MAX)
	// without a pawn. A controller that moves a pawn it does not possess says so here.
	virtual FVector GetNavAgentLocation() const;
	// The size of the agent those moves are for: its pawn's, "any" without a pawn.
	virtual const FNavAgentProperties& GetNavAgentPropertiesRef() const;

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual FRotator GetControlRotation() const { return ControlRotation; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	bool IsLocalController() const;
	bool IsPlayerController() const { return bIsPlayerController; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

	// Counted: each request to ignore needs its own release.
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SetIgnoreMoveInput(bool bNewMoveInput);
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void ResetIgnoreMoveInput() { IgnoreMoveInput = 0; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual bool IsMoveInputIgnored() const { return IgnoreMoveInput > 0; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SetIgnoreLookInput(bool bNewLookInput);
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void ResetIgnoreLookInput() { IgnoreLookInput = 0; }
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual bool IsLookInputIgnored() const { return IgnoreLookInput > 0; }
	virtual void ResetIgnoreInputFlags();
	// Ends what the pawn's movement was asked to follow (a path, a requested velocity).
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	virtual void StopMovement();

	// Spawns the game mode's player state class for this controller (not on clients).
	virtual void InitPlayerState();
	virtual void CleanupPlayerState();

	// Hands the received player state its ClientInitialize.
	UFUNCTION()
	virtual void OnRep_PlayerState();
	UFUNCTION()
	virtual void OnRep_Pawn() {}

protected:
	virtual void OnPossess(APawn* InPawn);
	virtual void OnUnPossess();

	// Each machine keeps its own; the engine does not replicate it.
	UPROPERTY()
	FRotator ControlRotation = FRotator::ZeroRotator;

	uint8 bIsPlayerController : 1;

	uint8 IgnoreMoveInput = 0;
	uint8 IgnoreLookInput = 0;

	FName StateName = NAME_Inactive;

private:
	UPROPERTY(ReplicatedUsing = OnRep_Pawn)
	APawn* Pawn = nullptr;
};
