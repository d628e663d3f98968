/*
 * Declares the Blueprint nodes that read and write tweakables, one getter and setter pair for each
 * supported type. A name that is unknown or belongs to another type comes back as Failed in
 * OutState. The pairs have to be written out in full because UnrealHeaderTool reads UFUNCTION
 * declarations without expanding project macros, while the bodies come from a macro.
 */
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNTweakableBlueprintLibrary.generated.h"

/* Outcome of one call, reported beside the returned value because that value can look the same
   either way: a getter's fallback may equal the stored value. */
UENUM(BlueprintType)
enum class EZRNTweakableBPState : uint8
{
	Success = 0,
	Failed = 1,
};

/** Gets and sets tweakables by name from Blueprints. Setters ignore the overridable flag. */
UCLASS()
class QUILLARK_API UZRNTweakableBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/* DefaultValue is returned only on failure; it is the caller's fallback, not the default
	   registered with the tweakable. A Trigger tweakable fails here although it stores a bool,
	   since its type is not Bool. */
	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static bool GetTweakableValueBool(FName TweakableName, bool DefaultValue, EZRNTweakableBPState& OutState);

	/* Returns NewValue even when nothing was stored, so test OutState first. */
	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static bool SetTweakableValueBool(FName TweakableName, bool NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static int32 GetTweakableValueInt(FName TweakableName, int32 DefaultValue, EZRNTweakableBPState& OutState);

	/* A set value is not clamped to the tweakable's registered range, unlike one read from the
	   file; it lasts until a reset, a file load or another write. */
	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static int32 SetTweakableValueInt(FName TweakableName, int32 NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static float GetTweakableValueFloat(FName TweakableName, float DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static float SetTweakableValueFloat(FName TweakableName, float NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector2D GetTweakableValueVector2D(FName TweakableName, FVector2D DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector2D SetTweakableValueVector2D(FName TweakableName, FVector2D NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector GetTweakableValueVector(FName TweakableName, FVector DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector SetTweakableValueVector(FName TweakableName, FVector NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector4 GetTweakableValueVector4(FName TweakableName, FVector4 DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FVector4 SetTweakableValueVector4(FName TweakableName, FVector4 NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FIntPoint GetTweakableValueIntPoint(FName TweakableName, FIntPoint DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FIntPoint SetTweakableValueIntPoint(FName TweakableName, FIntPoint NewValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FIntVector GetTweakableValueIntVector(FName TweakableName, FIntVector DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FIntVector SetTweakableValueIntVector(FName TweakableName, FIntVector NewValue, EZRNTweakableBPState& OutState);

	/* Matches only LinearColor; a Vector4 tweakable also has four components but fails here. */
	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FLinearColor GetTweakableValueLinearColor(FName TweakableName, FLinearColor DefaultValue, EZRNTweakableBPState& OutState);

	UFUNCTION(BlueprintCallable, Category = "Tweakables")
	static FLinearColor SetTweakableValueLinearColor(FName TweakableName, FLinearColor NewValue, EZRNTweakableBPState& OutState);
};
