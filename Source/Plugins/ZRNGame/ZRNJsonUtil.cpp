/*
 * Reads typed fields from a JSON object, checking the stored type before converting, so the string
 * "5" is refused by the number readers. Names and object paths both go through the string reader.
 */
#include "ZRNJsonUtil.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

namespace
{
const FJsonValue* FieldOfType(const FJsonObject& Object, const FString& Key, EJson Type)
{
	const TSharedPtr<FJsonValue> Field = Object.TryGetField(Key);
	// The raw pointer outlives the local shared pointer because the object still holds the value;
	// use it only while that field stays in place.
	return Field.IsValid() && Field->Type == Type ? Field.Get() : nullptr;
}
}

bool FZRNJsonUtil::ReadName(const FJsonObject& Object, const FString& Key, FName& Out)
{
	FString Text;
	if (!ReadString(Object, Key, Text))
	{
		return false;
	}
	Out = FName(*Text);
	return true;
}

bool FZRNJsonUtil::ReadString(const FJsonObject& Object, const FString& Key, FString& Out)
{
	const FJsonValue* Field = FieldOfType(Object, Key, EJson::String);
	if (Field == nullptr)
	{
		return false;
	}
	Out = Field->AsString();
	return true;
}

bool FZRNJsonUtil::ReadInteger(const FJsonObject& Object, const FString& Key, int32& Out)
{
	const FJsonValue* Field = FieldOfType(Object, Key, EJson::Number);
	if (Field == nullptr)
	{
		return false;
	}
	const double Number = Field->AsNumber();
	// Only NaN differs from itself. It would fail both range comparisons below and reach the cast.
	if (Number != Number)
	{
		return false;
	}
	// The range is tested before the cast because converting an out-of-range double is undefined.
	// 3e9 gives 2147483647 and -2.7 gives -2.
	Out = Number >= double(MAX_int32) ? MAX_int32 : Number <= double(MIN_int32) ? MIN_int32 : int32(Number);
	return true;
}

bool FZRNJsonUtil::ReadFloat(const FJsonObject& Object, const FString& Key, float& Out)
{
	const FJsonValue* Field = FieldOfType(Object, Key, EJson::Number);
	if (Field == nullptr)
	{
		return false;
	}
	Out = float(Field->AsNumber());
	return true;
}

bool FZRNJsonUtil::ReadUObjectInternal(const FJsonObject& Object, const FString& Key, const UClass* ExpectedClass, UObject*& Out)
{
	// Unlike the other readers, this one clears Out first, so a default set by the caller does not
	// survive a failed read.
	Out = nullptr;
	FString Path;
	if (ExpectedClass == nullptr || !ReadString(Object, Key, Path) || Path.IsEmpty())
	{
		return false;
	}
	UObject* Loaded = StaticLoadObject(ExpectedClass, nullptr, *Path);
	if (Loaded == nullptr || !Loaded->IsA(ExpectedClass))
	{
		return false;
	}
	Out = Loaded;
	return true;
}
