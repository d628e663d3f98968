/*
 * Declares the JSON object type, a map from field names to shared values with typed accessors on
 * top. Callers choose between Try forms, which report failure, and Get forms, which return a
 * default instead. Both convert between kinds where the value allows it, while HasTypedField looks
 * at the stored kind only.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonTypes.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

// A JSON object: named values in insertion order. Field names match without regard to case,
// as the map's string keys do.
class JSON_API FJsonObject
{
public:
	// Open to direct iteration and editing. Entries may hold null pointers, so test a value before
	// using it.
	TMap<FString, TSharedPtr<FJsonValue>> Values;

	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const;
	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
	void RemoveField(const FString& FieldName);

	// No conversion is considered: a field holding the string "5" is not an EJson::Number here,
	// although TryGetNumberField reads it as 5.
	template <EJson JsonType>
	bool HasTypedField(const FString& FieldName) const
	{
		TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
		return Field.IsValid() && Field->Type == JsonType;
	}

	// The field when it has the given kind, otherwise a null value.
	template <EJson JsonType>
	TSharedPtr<FJsonValue> GetField(const FString& FieldName) const
	{
		TSharedPtr<FJsonValue> Field = TryGetField(FieldName);
		// EJson::None works as a wildcard that accepts a value of whatever kind.
		if (Field.IsValid() && (JsonType == EJson::None || Field->Type == JsonType))
		{
			return Field;
		}
		// The result is never a null pointer, which is what lets callers chain an As accessor
		// directly onto it.
		return MakeShared<FJsonValueNull>();
	}

	double GetNumberField(const FString& FieldName) const;
	int32 GetIntegerField(const FString& FieldName) const;
	bool TryGetNumberField(const FString& FieldName, double& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, float& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint32& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, int64& OutNumber) const;
	bool TryGetNumberField(const FString& FieldName, uint64& OutNumber) const;
	void SetNumberField(const FString& FieldName, double Number);
	// Takes integers away from the double overload so they are stored exactly: 9007199254740993
	// would become 9007199254740992 as a double. bool is excluded and so converts to the double
	// overload.
	template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	void SetNumberField(const FString& FieldName, T Number)
	{
		SetField(FieldName, MakeShared<FJsonValueNumber>(Number));
	}

	FString GetStringField(const FString& FieldName) const;
	bool TryGetStringField(const FString& FieldName, FString& OutString) const;
	bool TryGetStringArrayField(const FString& FieldName, TArray<FString>& OutArray) const;
	void SetStringField(const FString& FieldName, const FString& StringValue);

	bool GetBoolField(const FString& FieldName) const;
	bool TryGetBoolField(const FString& FieldName, bool& OutBool) const;
	void SetBoolField(const FString& FieldName, bool InValue);

	// Refers to the stored array or to a shared empty one; copy it if it must outlast the field.
	const TArray<TSharedPtr<FJsonValue>>& GetArrayField(const FString& FieldName) const;
	bool TryGetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>*& OutArray) const;
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);

	const TSharedPtr<FJsonObject>& GetObjectField(const FString& FieldName) const;
	bool TryGetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>*& OutObject) const;
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject);

private:
	// Shared body of the TryGetNumberField overloads, defined in the .cpp and so usable only
	// there.
	template <typename T>
	bool TryGetNumberFieldAs(const FString& FieldName, T& OutNumber) const;
};
