#pragma once

#include "CoreMinimal.h"

class FJsonObject;
class UClass;
class UObject;

// The in-house JSON helpers: each reads one field of an object and leaves Out unchanged when the
// field is missing or of another type, so the caller's default stands.
struct ZRNGAME_API FZRNJsonUtil
{
	static bool ReadName(const FJsonObject& Object, const FString& Key, FName& Out);
	static bool ReadString(const FJsonObject& Object, const FString& Key, FString& Out);
	// Numbers are read as numbers only; an integer field truncates toward zero and saturates to
	// the int32 range (a file can hold any number).
	static bool ReadInteger(const FJsonObject& Object, const FString& Key, int32& Out);
	static bool ReadFloat(const FJsonObject& Object, const FString& Key, float& Out);

	// The object whose path the string field names, loaded only as ExpectedClass (or a subclass):
	// a path naming an object of another class reads as null and returns false, as does an empty
	// or missing field.
	static bool ReadUObjectInternal(const FJsonObject& Object, const FString& Key, const UClass* ExpectedClass, UObject*& Out);

	template <typename T>
	static bool ReadUObject(const FJsonObject& Object, const FString& Key, T*& Out)
	{
		UObject* Loaded = nullptr;
		const bool bRead = ReadUObjectInternal(Object, Key, T::StaticClass(), Loaded);
		Out = static_cast<T*>(Loaded);
		return bRead;
	}
};
