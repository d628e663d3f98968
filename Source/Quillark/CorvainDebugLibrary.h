#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainDebugLibrary.generated.h"

class UCanvas;
class UCurveFloat;
class USkeletalMeshComponent;

// Debug drawing for code and content that can also leave a line in a message log: the shapes
// carry what a visual logger would draw; the line says where and what.
UCLASS()
class QUILLARK_API UCorvainDebugLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Crash handling's test: in a developer build ("-DeveloperMode") the process ends by a
	// memory access through a null-based address, or through the engine's fatal error "Fatal
	// UE4 crash via UE_LOG."; anywhere else nothing happens.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Debug")
	static void DebugCrashNullRef();
	UFUNCTION(BlueprintCallable, Category = "Corvain|Debug")
	static void DebugCrashUeFatal();
	// A debug plot of Curve over times 0 to 1 in the rectangle at Position of Size, SegmentCount
	// segments and, with bDrawCurrentTime, a mark at CurrentTime: samples the curve where the
	// plot would and draws nothing yet. Returns at once without a curve.
	static void DrawDebugCanvasCurve(UCanvas* Canvas, const UCurveFloat* Curve, float CurrentTime, const FVector2D& Position, const FVector2D& Size, int32 SegmentCount,
		bool bDrawCurrentTime);

	// With bAddToMessageLog, an information line in the message log LogCategory:
	// "LogCylinder: '<Text>' - Center: (X=.. Y=.. Z=..) | HalfHeight: (..) | Radius: (..)".
	UFUNCTION(BlueprintCallable, Category = "Corvain|Debug", meta = (WorldContext = "WorldContextObject"))
	static void VisLogCapsule(UObject* WorldContextObject, FVector Center, float HalfHeight, float Radius, FString Text, FRotator Rotation, FLinearColor ObjectColor,
		FName LogCategory, bool bAddToMessageLog);
	// With bAddToMessageLog, "LogSkeletalMesh: '<Text>' - Center: (X=.. Y=.. Z=..)" likewise.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Debug", meta = (WorldContext = "WorldContextObject"))
	static void VisLogSkeletalMeshComponent(UObject* WorldContextObject, USkeletalMeshComponent* MeshComponent, FVector Center, FString Text, float JointSize,
		float BoneSize, bool bShowBoneNames, FLinearColor BoneColor, FLinearColor VirtualBoneColor, FName LogCategory, bool bAddToMessageLog);
};
