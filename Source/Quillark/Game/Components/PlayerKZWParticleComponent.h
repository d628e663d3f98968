#pragma once

#include "CoreMinimal.h"
#include "KZWParticleComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerKZWParticleComponent.generated.h"

class APlayerCharacter;

// A particle effect that follows one player character: each frame, before the particle system
// reads its inputs, it writes the player's values it is set to take (remote or not, position,
// rotation, velocity, mesh place, the ground under it) under their parameter names, and it can
// emit from the player's mesh, following the player's mesh-resource switch.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerKZWParticleComponent : public UKZWParticleComponent
{
	GENERATED_BODY()

public:
	// The owning player becomes the target as play begins, when no target was given.
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Follows Player (a null or dying one: follows nobody, leaving the parameters as they are).
	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetTargetPlayer(APlayerCharacter* Player);
	UFUNCTION(BlueprintPure, Category = "KZW")
	APlayerCharacter* GetTargetPlayer() const { return TargetPlayer.Get(); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "KZW", meta = (ExposeOnSpawn))
	bool bOwnerAsTargetPlayer = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "KZW", meta = (ExposeOnSpawn))
	bool bUsePlayerMeshResource = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bIsRemotePlayerParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName IsRemotePlayerParamName = FName(TEXT("is_remote_player"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerPositionParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerPositionParamName = FName(TEXT("player_pos"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerRotationParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerRotationParamName = FName(TEXT("player_rot"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerVelocityParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerVelocityParamName = FName(TEXT("player_velocity"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerMeshPositionParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerMeshPositionParamName = FName(TEXT("player_mesh_pos"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerMeshRotationParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerMeshRotationParamName = FName(TEXT("player_mesh_rot"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bPlayerGroundPosParam = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	FName PlayerGroundPosParamName = FName(TEXT("ground_pos"));
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "KZW")
	bool bUseLastWalkedOnPlayerGroundPos = false;

	static const FName PlayerSkeletalMeshName;

private:
	// The target's mesh-resource switch: on, the mesh is offered afresh; off, the effect stops.
	UFUNCTION()
	void MeshResourceEnabled(bool bEnabled);

	// Removes the event's bindings of gone objects, and of this component when Unbinding, from
	// the last binding to the first.
	void DropBindings(bool bUnbinding) const;

	void UpdatePlayerParameters();
	void UpdatePlayerParametersDelta(float DeltaTime) { UpdatePlayerParameters(); }

	TWeakObjectPtr<APlayerCharacter> TargetPlayer;
};
