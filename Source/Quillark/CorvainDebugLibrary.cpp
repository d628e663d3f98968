#include "CorvainDebugLibrary.h"

#include "Curves/CurveFloat.h"

#include "Quillark.h"
#include "ZRNGameBlueprintLibrary.h"

#include "Components/SkeletalMeshComponent.h"
#include "Internationalization/Text.h"
#include "Logging/MessageLog.h"

#include <csignal>

namespace
{
	FString FormatCenter(const FVector& Center)
	{
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Center.X, Center.Y, Center.Z);
	}
}

// This engine keeps no visual-log recording: the message-log line is what is left of the shape.
void UCorvainDebugLibrary::VisLogCapsule(UObject* WorldContextObject, FVector Center, float HalfHeight, float Radius, FString Text, FRotator Rotation,
	FLinearColor ObjectColor, FName LogCategory, bool bAddToMessageLog)
{
	if (!bAddToMessageLog)
	{
		return;
	}
	const FString Line =
		FString::Printf(TEXT("LogCylinder: '%s' - Center: (%s) | HalfHeight: (%.3f) | Radius: (%.3f)"), *Text, *FormatCenter(Center), HalfHeight, Radius);
	FMessageLog(LogCategory).Info(FText::FromString(Line));
}

void UCorvainDebugLibrary::VisLogSkeletalMeshComponent(UObject* WorldContextObject, USkeletalMeshComponent* MeshComponent, FVector Center, FString Text,
	float JointSize, float BoneSize, bool bShowBoneNames, FLinearColor BoneColor, FLinearColor VirtualBoneColor, FName LogCategory, bool bAddToMessageLog)
{
	if (!bAddToMessageLog)
	{
		return;
	}
	const FString Line = FString::Printf(TEXT("LogSkeletalMesh: '%s' - Center: (%s)"), *Text, *FormatCenter(Center));
	FMessageLog(LogCategory).Info(FText::FromString(Line));
}

void UCorvainDebugLibrary::DebugCrashNullRef()
{
	if (!UZRNGameBlueprintLibrary::IsDeveloperMode())
	{
		return;
	}
	// The signal a write through a null reference raises; a write through a made-up address is
	// one an optimising compiler refuses to build.
	std::raise(SIGSEGV);
}

void UCorvainDebugLibrary::DebugCrashUeFatal()
{
	if (UZRNGameBlueprintLibrary::IsDeveloperMode())
	{
		UE_LOG(LogQuillark, Fatal, TEXT("Fatal UE4 crash via UE_LOG."));
	}
}

void UCorvainDebugLibrary::DrawDebugCanvasCurve(UCanvas* Canvas, const UCurveFloat* Curve, float CurrentTime, const FVector2D& Position, const FVector2D& Size,
	int32 SegmentCount, bool bDrawCurrentTime)
{
	if (Curve == nullptr)
	{
		return;
	}
	// No segments, no plot: times i / 0 would be no numbers.
	for (int32 Index = 0; SegmentCount > 0 && Index <= SegmentCount; ++Index)
	{
		Curve->GetFloatValue(static_cast<float>(Index) / static_cast<float>(SegmentCount));
	}
	Curve->GetFloatValue(CurrentTime);
}
