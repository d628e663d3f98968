/*
 * Moves between JSON text and FJsonValue trees. For reading, ParseInto runs the parser over the
 * reader's text, and the Deserialize overloads then check the kind of root they hand out. For
 * writing, WriteValue switches on the value's type and passes containers to WriteMembers or
 * WriteElements, which call it again for their children one level deeper. A false at any depth
 * ends the whole walk, and the text written up to then stays in the stream.
 */
#include "Serialization/JsonSerializer.h"

#include "Private/JsonSaxBuilder.h"

namespace
{
bool ParseInto(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonValue>& OutRoot)
{
	FString Error;
	int32 Line = 0;
	OutRoot = JsonSaxBuilder::Parse(Reader->GetSourceText(), FJsonSerializer::MaxDepth, Error, Line);
	Reader->SetErrorMessage(Error);
	Reader->SetLineNumber(Line);
	return OutRoot.IsValid();
}

bool WriteValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer, int32 Depth);

// Writes only what stands between the braces: the caller opens the object first and closes it
// after a true result. Depth is the level of the members, not of the object.
bool WriteMembers(const FJsonObject& Object, FJsonWriterBase& Writer, int32 Depth)
{
	for (const auto& Pair : Object.Values)
	{
		if (!WriteValue(Pair.Value, &Pair.Key, Writer, Depth))
		{
			return false;
		}
	}
	return true;
}

bool WriteElements(const TArray<TSharedPtr<FJsonValue>>& Array, FJsonWriterBase& Writer, int32 Depth)
{
	for (const TSharedPtr<FJsonValue>& Element : Array)
	{
		if (!WriteValue(Element, nullptr, Writer, Depth))
		{
			return false;
		}
	}
	return true;
}

// Depth is bounded so that a value that contains itself fails instead of recursing for ever.
bool WriteValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, FJsonWriterBase& Writer, int32 Depth)
{
	// A value at depth 256 is still written, one at 257 ends the walk.
	if (Depth > FJsonSerializer::MaxDepth)
	{
		return false;
	}
	// The key goes out before the null check below, so a member with a null pointer is kept as
	// "key":null.
	if (Identifier != nullptr)
	{
		Writer.WriteIdentifierPrefix(*Identifier);
	}
	if (!Value.IsValid())
	{
		Writer.WriteNull();
		return true;
	}
	switch (Value->Type)
	{
	case EJson::None:
	case EJson::Null:
		Writer.WriteNull();
		return true;
	case EJson::String:
		Writer.WriteValue(Value->AsString());
		return true;
	case EJson::Number:
	{
		int64 Exact = 0;
		uint64 ExactUnsigned = 0;
		// Integers are tried first because a double would round large ones: 9007199254740993 would
		// come out as 9007199254740992. The unsigned attempt covers values above the int64
		// maximum.
		if (Value->TryGetExactInteger(Exact))
		{
			Writer.WriteValue(Exact);
		}
		else if (Value->TryGetExactUnsigned(ExactUnsigned))
		{
			Writer.WriteValue(ExactUnsigned);
		}
		else
		{
			Writer.WriteValue(Value->AsNumber());
		}
		return true;
	}
	case EJson::Boolean:
		Writer.WriteValue(Value->AsBool());
		return true;
	case EJson::Array:
		Writer.WriteArrayStart();
		if (!WriteElements(Value->AsArray(), Writer, Depth + 1))
		{
			return false;
		}
		Writer.WriteArrayEnd();
		return true;
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>& Object = Value->AsObject();
		// Checked before the brace is written, so a null object leaves nothing half open.
		if (!Object.IsValid())
		{
			Writer.WriteNull();
			return true;
		}
		Writer.WriteObjectStart();
		if (!WriteMembers(*Object, Writer, Depth + 1))
		{
			return false;
		}
		Writer.WriteObjectEnd();
		return true;
	}
	}
	return false;
}
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags Flags)
{
	TSharedPtr<FJsonValue> Root;
	if (!ParseInto(Reader, Root))
	{
		return false;
	}
	if (Root->Type != EJson::Object)
	{
		// The line number stays 0, since the text itself parsed and the failure has no place in
		// it.
		Reader->SetErrorMessage(TEXT("The root is not an object"));
		return false;
	}
	// Assigned only after both checks, so a failed call leaves the caller's pointer as it was.
	OutObject = Root->AsObject();
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags Flags)
{
	TSharedPtr<FJsonValue> Root;
	if (!ParseInto(Reader, Root))
	{
		return false;
	}
	if (Root->Type != EJson::Array)
	{
		Reader->SetErrorMessage(TEXT("The root is not an array"));
		return false;
	}
	OutArray = Root->AsArray();
	return true;
}

bool FJsonSerializer::Deserialize(const TSharedRef<TJsonReader<>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags Flags)
{
	TSharedPtr<FJsonValue> Root;
	if (!ParseInto(Reader, Root))
	{
		return false;
	}
	OutValue = Root;
	return true;
}

bool FJsonSerializer::SerializeObject(const FJsonObject& Object, FJsonWriterBase& Writer, bool bCloseWriter)
{
	Writer.WriteObjectStart();
	// The object itself counts as depth 0, so its members start at 1, as they would through
	// WriteValue.
	if (!WriteMembers(Object, Writer, 1))
	{
		return false;
	}
	Writer.WriteObjectEnd();
	// With bCloseWriter false, true means only that the tree was walked to its end; misuse of the
	// writer shows when Close is called later.
	return !bCloseWriter || Writer.Close();
}

bool FJsonSerializer::SerializeArray(const TArray<TSharedPtr<FJsonValue>>& Array, FJsonWriterBase& Writer, bool bCloseWriter)
{
	Writer.WriteArrayStart();
	if (!WriteElements(Array, Writer, 1))
	{
		return false;
	}
	Writer.WriteArrayEnd();
	return !bCloseWriter || Writer.Close();
}

bool FJsonSerializer::SerializeValue(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, FJsonWriterBase& Writer, bool bCloseWriter)
{
	// An empty identifier becomes no identifier, so a member whose key is empty cannot be written
	// by this call, while WriteMembers does pass such keys on.
	if (!WriteValue(Value, Identifier.IsEmpty() ? nullptr : &Identifier, Writer, 0))
	{
		return false;
	}
	return !bCloseWriter || Writer.Close();
}
