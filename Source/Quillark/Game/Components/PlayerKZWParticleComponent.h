#pragma once

#include "CoreMinimal.h"
#include "KZWParticleComponent.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerKZWParticleComponent.generated.h"

class APlayerCharacter;

// A particle effect of a player: which of the player's own values it takes (the player as its
// target, the player's mesh as a resource, its position, rotation, velocity and ground) and the
// effect parameters each is written to.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerKZWParticleComponent : public UKZWParticleComponent
{
	GENERATED_BODY()

public:
	// The owning player becomes the target as play begins, when no target was given.
	virtual void BeginPlay() override;

	UFUNCTION(BlueprintCallable, Category = "KZW")
	void SetTargetPlayer(APlayerCharacter* Player) { TargetPlayer = Player; }
	UFUNCTION(BlueprintPure, Category = "KZW")
	APlayerCharacter* GetTargetPlayer() const { return TargetPlayer.Get(); }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bOwnerAsTargetPlayer = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bUsePlayerMeshResource = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bIsRemotePlayerParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName IsRemotePlayerParamName = FName(TEXT("is_remote_player"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerPositionParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerPositionParamName = FName(TEXT("player_pos"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerRotationParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerRotationParamName = FName(TEXT("player_rot"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerVelocityParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerVelocityParamName = FName(TEXT("player_velocity"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerMeshPositionParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerMeshPositionParamName = FName(TEXT("player_mesh_pos"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerMeshRotationParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerMeshRotationParamName = FName(TEXT("player_mesh_rot"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerGroundPosParam = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	FName PlayerGroundPosParamName = FName(TEXT("ground_pos"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bUseLastWalkedOnPlayerGroundPos = false;

private:
	TWeakObjectPtr<APlayerCharacter> TargetPlayer;
};
