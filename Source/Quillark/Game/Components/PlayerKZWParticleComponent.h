#pragma once

#include "CoreMinimal.h"
#include "KZWParticleComponent.h"
#include "PlayerKZWParticleComponent.generated.h"

// A particle effect of a player: which of the player's own values it takes (the player as its
// target, the player's mesh as a resource, the mesh's position and rotation, the velocity).
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerKZWParticleComponent : public UKZWParticleComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bOwnerAsTargetPlayer = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bUsePlayerMeshResource = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerMeshPositionParam = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerMeshRotationParam = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KZW")
	bool bPlayerVelocityParam = false;
};
