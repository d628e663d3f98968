// Animation assets read from content files stay within what the bone queries are built for: a
// skeleton of at most USkeleton::MaxBones bones, tracks of at most UAnimSequence::MaxKeysPerTrack
// keys of a kind, montage tracks of at most UAnimMontage::MaxSegmentsPerTrack segments of at most
// UAnimMontage::MaxLoopingCount loops. A line that goes beyond fails the file's load with that line.
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "UObject/ContentClassHandlers.h"

namespace
{
	class FSkeletonContentBounds : public UE::CoreUObject::IContentClassHandler
	{
	public:
		virtual bool OnPropertyRead(UObject* Object, FString& OutError) override
		{
			const USkeleton* Skeleton = CastChecked<USkeleton>(Object);
			if (Skeleton->Bones.Num() > USkeleton::MaxBones)
			{
				OutError = FString::Printf(TEXT("%d bones, more than %d"), Skeleton->Bones.Num(), USkeleton::MaxBones);
				return false;
			}
			return true;
		}
	};

	class FAnimSequenceContentBounds : public UE::CoreUObject::IContentClassHandler
	{
	public:
		virtual bool OnPropertyRead(UObject* Object, FString& OutError) override
		{
			OutError = CastChecked<UAnimSequence>(Object)->ValidateTracks();
			return OutError.IsEmpty();
		}
	};

	class FAnimMontageContentBounds : public UE::CoreUObject::IContentClassHandler
	{
	public:
		virtual bool OnPropertyRead(UObject* Object, FString& OutError) override
		{
			OutError = CastChecked<UAnimMontage>(Object)->ValidateTracks();
			return OutError.IsEmpty();
		}
	};

	FSkeletonContentBounds GSkeletonContentBounds;
	FAnimSequenceContentBounds GAnimSequenceContentBounds;
	FAnimMontageContentBounds GAnimMontageContentBounds;

	struct FRegisterAnimationContentBounds
	{
		FRegisterAnimationContentBounds()
		{
			UE::CoreUObject::RegisterContentClassHandler(TEXT("Skeleton"), &GSkeletonContentBounds);
			UE::CoreUObject::RegisterContentClassHandler(TEXT("AnimSequence"), &GAnimSequenceContentBounds);
			UE::CoreUObject::RegisterContentClassHandler(TEXT("AnimMontage"), &GAnimMontageContentBounds);
		}
		~FRegisterAnimationContentBounds()
		{
			UE::CoreUObject::UnregisterContentClassHandler(TEXT("Skeleton"));
			UE::CoreUObject::UnregisterContentClassHandler(TEXT("AnimSequence"));
			UE::CoreUObject::UnregisterContentClassHandler(TEXT("AnimMontage"));
		}
	} GRegisterAnimationContentBounds;
}
