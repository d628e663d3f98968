#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"
#include "Templates/SharedPointer.h"

// Reads JSON text into values and writes values as JSON text. Reading accepts exactly one JSON
// value (strict syntax, UTF-8) nested at most MaxDepth deep; on failure the reader carries the
// reason and the output is left empty.
class JSON_API FJsonSerializer
{
public:
	enum class EFlags
	{
		None = 0
	};

	static constexpr int32 MaxDepth = 256;

	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags Flags = EFlags::None);
	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags Flags = EFlags::None);
	static bool Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags Flags = EFlags::None);

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return SerializeObject(*Object, *Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Object.IsValid() && SerializeObject(*Object, *Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return SerializeArray(Array, *Writer, bCloseWriter);
	}

	// An empty identifier writes the value as the root or as an array element.
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return SerializeValue(Value, Identifier, *Writer, bCloseWriter);
	}

	static bool SerializeObject(const FJsonObject& Object, FJsonWriterBase& Writer, bool bCloseWriter);
	static bool SerializeArray(const TArray<TSharedPtr<FJsonValue>>& Array, FJsonWriterBase& Writer, bool bCloseWriter);
	static bool SerializeValue(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, FJsonWriterBase& Writer, bool bCloseWriter);
};
