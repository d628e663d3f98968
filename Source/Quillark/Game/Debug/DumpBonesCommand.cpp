// The console command that dumps a mesh's bones.
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "HAL/IConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(DumpBones, Log, All);

namespace
{
	const USkeletalMeshComponent* FindMesh(UWorld& World, const FString& ActorName)
	{
		for (TActorIterator<ACharacter> It(&World); It; ++It)
		{
			if (IsValid(*It) && It->GetName() == ActorName)
			{
				return It->GetMesh();
			}
		}
		return nullptr;
	}

	// "Corvain.Debug.DumpBones <character>": the character's last evaluated pose, one line per
	// bone in the mesh's space (what its animation graph made of the reference pose).
	void DumpBonesOf(const TArray<FString>& Args, UWorld* World)
	{
		if (World == nullptr || Args.Num() != 1)
		{
			UE_LOG(DumpBones, Warning, TEXT("Corvain.Debug.DumpBones: give one character's name"));
			return;
		}
		const USkeletalMeshComponent* Mesh = FindMesh(*World, Args[0]);
		if (Mesh == nullptr || Mesh->GetSkeletalMeshAsset() == nullptr)
		{
			UE_LOG(DumpBones, Warning, TEXT("Corvain.Debug.DumpBones: no character %s with a skeletal mesh"), *Args[0]);
			return;
		}
		const TArray<FTransform>& Pose = Mesh->GetComponentSpaceTransforms();
		UE_LOG(DumpBones, Log, TEXT("%s has %d bones"), *Args[0], Pose.Num());
		for (int32 Bone = 0; Bone < Pose.Num(); ++Bone)
		{
			const FVector Location = Pose[Bone].GetTranslation();
			const FRotator Rotation = Pose[Bone].Rotator();
			// Adding 0 prints a negative zero as 0.00.
			UE_LOG(DumpBones, Log, TEXT("%s %s location (%.2f, %.2f, %.2f) rotation (%.2f, %.2f, %.2f)"), *Args[0], *Mesh->GetBoneName(Bone).ToString(), Location.X + 0.f,
				Location.Y + 0.f, Location.Z + 0.f, Rotation.Pitch + 0.f, Rotation.Yaw + 0.f, Rotation.Roll + 0.f);
		}
	}

	FAutoConsoleCommandWithWorldAndArgs DumpBonesCommand(TEXT("Corvain.Debug.DumpBones"), TEXT("Prints a character's bone transforms in its mesh's space"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpBonesOf), ECVF_Default);
}
