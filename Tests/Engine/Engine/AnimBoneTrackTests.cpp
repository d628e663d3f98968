// Bone tracks of animation sequences: sampling between evenly spread keys, the played set made
// from the authored one, and the bounds a content file is held to.
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Builds the object at /Game/BoneTrackTest/ plus its name, and gives null when the text is
	// refused. Each call uses its own name, so no test finds an object another one loaded.
	UObject* LoadAnimationText(UClass* Class, const FString& Name, const FString& Text)
	{
		return UE::CoreUObject::Private::LoadContentAssetFromText(Class, TEXT("/Game/BoneTrackTest/") + Name, Name, Text, Name + TEXT(".asset"));
	}

	// "(Name=b0,ParentIndex=-1),(Name=b1,ParentIndex=0),..."
	FString BonesText(int32 Count)
	{
		TArray<FString> Bones;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// Index - 1 makes a single chain: b0 gets -1 and is the root, and each later bone
			// hangs from the one before it, so parents precede children.
			Bones.Add(FString::Printf(TEXT("(Name=b%d,ParentIndex=%d)"), Index, Index - 1));
		}
		return TEXT("(") + FString::Join(Bones, TEXT(",")) + TEXT(")");
	}
}

TEST(FAnimBoneTrackTest, ASequenceFromAFileSamplesItsKeysAndPlaysThemAsAuthored)
{
	const FString Text = TEXT("Begin Object Class=/Script/Engine.AnimSequence\n"
							  "\tSequenceLength=2.0\n"
							  "\tRawAnimationData=((PosKeys=((X=0,Y=0,Z=0),(X=10,Y=0,Z=0),(X=30,Y=0,Z=0)),RotKeys=((X=0,Y=0,Z=0,W=1)),ScaleKeys=((X=2,Y=2,Z=2))))\n"
							  "\tTrackToSkeletonMapTable=((BoneTreeIndex=1))\n"
							  "End Object\n");
	UAnimSequence* Sequence = Cast<UAnimSequence>(LoadAnimationText(UAnimSequence::StaticClass(), TEXT("AS_Keys"), Text));
	ASSERT_NE(Sequence, nullptr);
	ASSERT_EQ(Sequence->GetCompressedTrackToSkeletonMapTable().Num(), 1) << "the played tracks are the authored ones";
	EXPECT_EQ(Sequence->GetCompressedTrackToSkeletonMapTable()[0].BoneTreeIndex, 1);
	struct FCase
	{
		float Time;
		float X;
	};
	// Three keys over 2 s: at 0, 1 and 2; clamped outside.
	const FCase Cases[] = {{0.f, 0.f}, {0.5f, 5.f}, {1.f, 10.f}, {1.5f, 20.f}, {2.f, 30.f}, {-1.f, 0.f}, {9.f, 30.f}};
	// Three keys over 2 seconds lie 2 / (3 - 1) = 1 second apart. At 1.5 the sample is halfway
	// between 10 and 30, hence 20.
	for (const FCase& Case : Cases)
	{
		// The authored and the played keys must give the same pose at each time.
		for (const bool bRaw : {true, false})
		{
			FTransform Atom;
			Sequence->GetBoneTransform(Atom, 0, Case.Time, bRaw);
			EXPECT_NEAR(Atom.GetTranslation().X, Case.X, 1e-4f) << Case.Time;
			EXPECT_TRUE(Atom.GetScale3D().Equals(FVector(2.f))) << "one key holds still";
		}
	}
	// Starts away from the identity, so the check proves that the call writes the identity and
	// does not merely leave the transform alone.
	FTransform Missing(FVector(1.f));
	Sequence->GetBoneTransform(Missing, 1, 0.f, false);
	EXPECT_TRUE(Missing.Equals(FTransform::Identity)) << "a track the set lacks";
}

TEST(FAnimBoneTrackTest, AFileBeyondTheBoundsLoadsNothing)
{
	// Exactly the maximum still loads. This also shows that the text is well formed, so the
	// refusal below comes from the one extra bone.
	EXPECT_NE(LoadAnimationText(USkeleton::StaticClass(), TEXT("SK_Most"), TEXT("Begin Object Class=/Script/Engine.Skeleton\n\tBones=") + BonesText(USkeleton::MaxBones) + TEXT("\nEnd Object\n")),
		nullptr);
	EXPECT_EQ(LoadAnimationText(USkeleton::StaticClass(), TEXT("SK_TooMany"),
				  TEXT("Begin Object Class=/Script/Engine.Skeleton\n\tBones=") + BonesText(USkeleton::MaxBones + 1) + TEXT("\nEnd Object\n")),
		nullptr);
	// A refused file must leave no half-made object to be found under its path.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/BoneTrackTest/SK_TooMany.SK_TooMany")), nullptr);

	TArray<FString> Keys;
	// The <= is deliberate: it adds MaxKeysPerTrack + 1 keys, one over the bound.
	for (int32 Index = 0; Index <= UAnimSequence::MaxKeysPerTrack; ++Index)
	{
		Keys.Add(TEXT("(X=0,Y=0,Z=0)"));
	}
	const FString TooManyKeys = TEXT("Begin Object Class=/Script/Engine.AnimSequence\n\tSequenceLength=1.0\n\tRawAnimationData=((PosKeys=(") + FString::Join(Keys, TEXT(",")) + TEXT(")))\nEnd Object\n");
	EXPECT_EQ(LoadAnimationText(UAnimSequence::StaticClass(), TEXT("AS_TooManyKeys"), TooManyKeys), nullptr);
}
