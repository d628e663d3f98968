#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"
#include "AudioManager.generated.h"

class ADoor;
class APlayerCharacter;

// The world's music, ambience and sound manager.
UCLASS()
class QUILLARK_API AAudioManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's audio manager, of the game state's audio manager class; null when there is none.
	static AAudioManager* Get(const UObject* WorldContextObject);

	// The local player's room was cleared: the music and ambience content reacts.
	UFUNCTION(BlueprintImplementableEvent, Category = "Audio")
	void NotifyRoomCleared();

	// Bullet audio culling: which bullets may sound, and how their travel sounds fade.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bEnableCulling = true;

	// Lists and counts leaders per travel event rather than for all bullets together.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bCullPerEvent = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bLimitEventsPerQuad = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bLetLeadersCrossQuads = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	bool bUseQuadCulling = true;

	// The least distance between two audible bullets.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletCullingRadius = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletCullingRadiusHighVelocity = 2000.f;

	// Milliseconds of a travel sound's fade in or out.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fInterpolationTime = 2000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fInterpolationTimeHighVelocity = 1000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fHighVelocityThreshold = 2000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletActivationDeadzoneRadius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	float fBulletQuadIdentifierSphereRadius = 0.f;

	// Audible bullets per list.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	int32 nMaxEventPerQuad = 4;

	// The real-time parameter that receives a travel sound's speed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	FString BulletVelocityRTPC;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet Culling")
	TArray<FLinearColor> QuadrantBulletColors;

	// While the local player falls faster than this, the enemy threat audio holds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Threat")
	float PlayerFallVelocityThreshold = -1000.f;

	// The player characters the sound follows; a character is listed once.
	void AddPlayer(APlayerCharacter* Player);
	void RemovePlayer(APlayerCharacter* Player);
	int32 GetNumPlayers() const { return Players.Num(); }

	// A door switched its ticking on or off: the doors' sound follows the ticking ones.
	void UpdateDoorTickStatus(ADoor* Door, bool bTicking);
	int32 GetNumTickingDoors() const { return TickingDoors.Num(); }

private:
	TArray<TWeakObjectPtr<APlayerCharacter>> Players;
	TArray<TWeakObjectPtr<ADoor>> TickingDoors;
};
