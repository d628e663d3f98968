#pragma once

#include "CoreMinimal.h"
#include "FluidTypes.h"
#include "GameFramework/Info.h"
#include "Math/Matrix.h"
#include "UObject/WeakObjectPtr.h"
#include "PlayerFluidManager.generated.h"

class APawn;
class USceneComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class UPlayerFluidComponent;

// One capsule of a registered mesh, in the mesh's reference pose: its bone, centre, radius, unit
// axis and the length between its end spheres' centres (a sphere has length 0).
struct FFluidMeshCapsule
{
	int32 BoneIndex = INDEX_NONE;
	FVector Center = FVector::ZeroVector;
	float Radius = 0.f;
	FVector Axis = FVector(0.f, 0.f, 1.f);
	float Length = 0.f;
};

// The capsules a mesh pushes the fluid with, built once from its physics asset.
USTRUCT()
struct QUILLARK_API FFluidMeshData
{
	GENERATED_BODY()

	// The asset the capsules were built from: a mesh that changes asset is built again.
	TWeakObjectPtr<USkeletalMesh> SkeletalMesh;
	TArray<FFluidMeshCapsule> Capsules;
};

/**
 * The small fluid simulation that travels with the local player and drives the ground fog and
 * particles around it. The world's one manager follows the local pawn (again at every
 * possession) and each tick turns the bodies of the registered skeletal meshes (characters
 * register theirs when they begin play) into capsule obstacles for the fluid plug-in, skipping
 * meshes outside the player's view cone. The capsules are built once per mesh asset in the
 * reference pose and only transformed per frame, into storage the manager keeps.
 */
UCLASS(Config = Engine)
class QUILLARK_API APlayerFluidManager : public AInfo
{
	GENERATED_BODY()

public:
	APlayerFluidManager();

	// The world's manager of the game state's class (or this class), or null.
	UFUNCTION(BlueprintPure, Category = "Fluid", meta = (WorldContext = "WorldContextObject"))
	static APlayerFluidManager* Get(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Fluid")
	UPlayerFluidComponent* GetFluidComponent() const { return FluidComponent; }
	APawn* GetLastAttachedTo() const { return LastAttachedTo; }

	// Builds the mesh's capsules from its physics asset (again, for a mesh registered already).
	UFUNCTION(BlueprintCallable, Category = "Fluid")
	void RegisterFluidAffectMesh(USkeletalMeshComponent* Mesh);
	UFUNCTION(BlueprintCallable, Category = "Fluid")
	void UnregisterFluidAffectMesh(USkeletalMeshComponent* Mesh);
	const FFluidMeshData* FindMeshData(USkeletalMeshComponent* Mesh) const { return MeshData.Find(Mesh); }

	// Content's switch of the fog.
	UFUNCTION(BlueprintImplementableEvent, Category = "Fluid")
	bool ToggleFog();

	virtual void BeginPlay() override;
	virtual void Reset() override;
	virtual void Tick(float DeltaSeconds) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Fluid")
	float ObstacleRadiusMultiplier = 1.2f;

protected:
	UFUNCTION()
	void AttachToPlayer(APawn* Target);
	void TryToRegisterToController();

private:
	// A cone that culls nothing without a player to look from.
	struct FViewCone
	{
		bool bCulls = false;
		FVector Apex = FVector::ZeroVector;
		FVector Axis = FVector::ForwardVector;
		float Length = 0.f;
		float HalfAngle = 0.f;
	};

	void SweepMeshes();
	FViewCone MakeViewCone() const;
	void AddMeshShapes(USkeletalMeshComponent& Mesh, const FFluidMeshData& Data, const FViewCone& Cone, class AFluidManager& Fluid);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Fluid", meta = (AllowPrivateAccess = "true"))
	UPlayerFluidComponent* FluidComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Fluid", meta = (AllowPrivateAccess = "true"))
	USceneComponent* MyFirstRoot = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Fluid", meta = (AllowPrivateAccess = "true"))
	APawn* LastAttachedTo = nullptr;
	UPROPERTY(Transient)
	TMap<USkeletalMeshComponent*, FFluidMeshData> MeshData;

	// Each tick's working sets, kept so that a steady frame allocates nothing.
	TArray<USkeletalMeshComponent*> FrameMeshes;
	TArray<USkeletalMeshComponent*> StaleMeshes;
	TArray<USkeletalMeshComponent*> GoneMeshes;
	TArray<FMatrix> RefToLocals;
	TArray<FCapsuleShape> Shapes;
};
