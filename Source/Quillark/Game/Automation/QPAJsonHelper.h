#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class FJsonObject;

/**
 * Reads and writes the members of automation requests and replies. A vector is read from an
 * array (the elements that are numbers, the first three; at least three) or from a string of
 * comma-separated numbers ("100,200,50"; empty parts dropped; at least three). A rotation is
 * given as the direction it points along (roll 0) and written back as that direction. Values
 * that are not finite are refused: they come from outside and would poison the world.
 */
class QUILLARK_API QPAJsonHelper
{
public:
	static bool GetBool(const TSharedPtr<FJsonObject>& Object, const FString& Name, bool& OutValue);
	static bool GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, int32& OutValue);
	static bool GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, float& OutValue);
	static bool GetString(const TSharedPtr<FJsonObject>& Object, const FString& Name, FString& OutValue);
	// The string member "Command", lower-cased.
	static bool GetCommand(const TSharedPtr<FJsonObject>& Object, FString& OutCommand);
	static bool GetVector(const TSharedPtr<FJsonObject>& Object, const FString& Name, FVector& OutValue);
	// The array form only.
	static bool GetBugList(const TSharedPtr<FJsonObject>& Object, const FString& Name, FVector& OutValue);
	static bool GetRotation(const TSharedPtr<FJsonObject>& Object, const FString& Name, FRotator& OutValue);

	static void SetBool(const TSharedPtr<FJsonObject>& Object, const FString& Name, bool Value);
	static void SetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, int32 Value);
	static void SetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Name, float Value);
	static void SetString(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FString& Value);
	static void SetCommand(const TSharedPtr<FJsonObject>& Object, const FString& Command);
	static void SetVector(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FVector& Value);
	static void SetRotation(const TSharedPtr<FJsonObject>& Object, const FString& Name, const FRotator& Value);

	// The pretty form peers read: CR LF, one tab per level, numbers "%.17g".
	static bool Serialize(const TSharedPtr<FJsonObject>& Object, FString& OutText);

	// The rotation pointing along Direction (roll 0), and the unit direction of a rotation.
	static FRotator DirectionToRotation(const FVector& Direction);
	static FVector RotationToDirection(const FRotator& Rotation);
};
