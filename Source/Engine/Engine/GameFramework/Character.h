#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

// A walking pawn: a capsule root with a mesh and a character movement component.
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();
	explicit ACharacter(const FObjectInitializer& ObjectInitializer);

	static FName MeshComponentName;
	static FName CharacterMovementComponentName;
	static FName CapsuleComponentName;

	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	virtual UPawnMovementComponent* GetMovementComponent() const override;

	UPROPERTY(BlueprintReadOnly, Category = "Character")
	uint32 bPressedJump : 1;

	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void Jump();
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void StopJumping();
	UFUNCTION(BlueprintCallable, Category = "Character")
	bool CanJump() const;
	virtual void OnJumped() {}

private:
	void CreateCharacterComponents();

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	UCharacterMovementComponent* CharacterMovement = nullptr;

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	UCapsuleComponent* CapsuleComponent = nullptr;
};
