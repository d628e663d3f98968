#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "Pawn.generated.h"

class AController;
class APlayerState;
class UPawnMovementComponent;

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

// An actor a controller can possess.
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();
	explicit APawn(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, Category = "Pawn")
	TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer = EAutoReceiveInput::Disabled;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float BaseEyeHeight = 64.f;

	UPROPERTY(ReplicatedUsing = OnRep_Controller)
	AController* Controller = nullptr;

	virtual void Destroyed() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	virtual void Restart() {}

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
	virtual UPawnMovementComponent* GetMovementComponent() const { return nullptr; }

	// Leaves its controller before the pawn goes away.
	virtual void DetachFromControllerPendingDestroy();

	UFUNCTION()
	virtual void OnRep_Controller() {}
	UFUNCTION()
	virtual void OnRep_PlayerState() {}

private:
	UPROPERTY(ReplicatedUsing = OnRep_PlayerState)
	APlayerState* PlayerState = nullptr;
};
