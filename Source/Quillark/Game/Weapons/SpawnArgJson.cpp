// Spawn arguments read from JSON.
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/WeaponLog.h"

// The JSON grammar of one value; the argument's name comes from the enclosing key.
// Values nested deeper than MaxJsonDepth levels (the outermost value is level 1) become Invalid
// arguments, so the recursion is bounded whatever the file holds.

FSpawnArg::FSpawnArg(FName InName, const TSharedPtr<FJsonValue>& JsonValue)
	: FSpawnArg(InName, JsonValue, 1)
{
}

FSpawnArg::FSpawnArg(const FString& InName, const TSharedPtr<FJsonValue>& JsonValue)
	: FSpawnArg(FName(*InName), JsonValue, 1)
{
}

// The name is kept even when the value cannot be read, so a bad value remains as a named Invalid
// argument.
FSpawnArg::FSpawnArg(FName InName, const TSharedPtr<FJsonValue>& JsonValue, int32 Depth)
	: Name(InName)
{
	ReadJson(JsonValue, Depth);
}

namespace
{
	void WarnUnsupported(const TSharedPtr<FJsonValue>& JsonValue)
	{
		const int32 JsonType = JsonValue.IsValid() ? static_cast<int32>(JsonValue->Type) : 0;
		const FString Text = JsonValue.IsValid() ? JsonValue->AsString() : FString();
		UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: unsupported value type %d (value as text: '%s')"), JsonType, *Text);
	}
}

// Fills a freshly constructed argument. Paths that give up return before setting Type, which
// leaves it Invalid.
void FSpawnArg::ReadJson(const TSharedPtr<FJsonValue>& JsonValue, int32 Depth)
{
	// With a limit of 32, a value at level 33 stops here. Its parent still keeps it as an Invalid
	// child.
	if (!JsonValue.IsValid() || Depth > MaxJsonDepth)
	{
		WarnUnsupported(JsonValue);
		return;
	}
	switch (JsonValue->Type)
	{
	case EJson::String:
		Type = ESpawnArgType::String;
		StringValue = JsonValue->AsString();
		return;
	case EJson::Number:
		Type = ESpawnArgType::Number;
		Value = JsonValue->AsNumber();
		return;
	case EJson::Boolean:
		Type = ESpawnArgType::Bool;
		Value = JsonValue->AsBool() ? 1.0 : 0.0;
		return;
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>& Object = JsonValue->AsObject();
		if (!Object.IsValid())
		{
			WarnUnsupported(JsonValue);
			return;
		}
		// Both fields must be numbers, and any others are then ignored. With only one of them, the
		// object is read as nested arguments, with a child named "_min" or "_max".
		if (Object->HasTypedField<EJson::Number>(TEXT("_min")) && Object->HasTypedField<EJson::Number>(TEXT("_max")))
		{
			const double Min = Object->TryGetField(TEXT("_min"))->AsNumber();
			const double Max = Object->TryGetField(TEXT("_max"))->AsNumber();
			Type = ESpawnArgType::RandomRange;
			// Ordering the ends means {"_min": 5, "_max": 2} becomes 2 to 5, as the integer draw
			// needs Low not to exceed High.
			Value = FMath::Min(Min, Max);
			MaxValue = FMath::Max(Min, Max);
			return;
		}
		Type = ESpawnArgType::Nested;
		Children.Reserve(Object->Values.Num());
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
		{
			Children.Add(FSpawnArg(FName(*Field.Key), Field.Value, Depth + 1));
		}
		return;
	}
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>& Elements = JsonValue->AsArray();
		// An empty array also counts as all strings, because the search finds no exception.
		const bool bAllStrings = Elements.ContainsByPredicate([](const TSharedPtr<FJsonValue>& Element) {
			return !Element.IsValid() || Element->Type != EJson::String;
		}) == false;
		if (bAllStrings)
		{
			// An array of strings (or an empty one) is always a list, never a choice.
			Type = ESpawnArgType::List;
			Children.Reserve(Elements.Num());
			for (const TSharedPtr<FJsonValue>& Element : Elements)
			{
				FSpawnArg& Child = Children.AddDefaulted_GetRef();
				Child.Name = Name;
				Child.Type = ESpawnArgType::String;
				Child.StringValue = Element->AsString();
			}
			return;
		}
		// Element 0 exists, since empty arrays have already returned as lists.
		const EJson FirstType = Elements[0].IsValid() ? Elements[0]->Type : EJson::None;
		for (const TSharedPtr<FJsonValue>& Element : Elements)
		{
			// Mixed kinds such as [1, "a"] leave the argument Invalid and without children. A null
			// first element is caught in the first round.
			if (!Element.IsValid() || Element->Type != FirstType)
			{
				UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: invalid array contents for parameter %s"), *Name.ToString());
				return;
			}
		}
		Type = ESpawnArgType::RandomChoice;
		Children.Reserve(Elements.Num());
		for (const TSharedPtr<FJsonValue>& Element : Elements)
		{
			// Elements take the array's name, so whichever is chosen lands on the same property.
			// [["a", "b"], ["c"]] becomes a choice between two lists.
			Children.Add(FSpawnArg(Name, Element, Depth + 1));
		}
		return;
	}
	// JSON null ends up here.
	default:
		WarnUnsupported(JsonValue);
		return;
	}
}

FName SpawnArgClassKey(const FString& Key)
{
	// "BP_Rifle" and "bp_Rifle" both gain the suffix; "Rifle" is used as it is.
	return Key.StartsWith(TEXT("BP_"), ESearchCase::IgnoreCase) ? FName(*(Key + TEXT("_C"))) : FName(*Key);
}

void ReadSpawnArgsFromJsonObject(const FJsonObject& Object, TMap<FName, TArray<FSpawnArg>>& Out)
{
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : Object.Values)
	{
		if (!Entry.Value.IsValid() || Entry.Value->Type != EJson::Object || !Entry.Value->AsObject().IsValid())
		{
			continue;
		}
		// Out is not emptied, so a second call adds to the arrays already there. Names compare
		// without regard to case, so keys differing only in case share an array. The reference
		// holds because no key is added while the inner loop runs.
		TArray<FSpawnArg>& Args = Out.FindOrAdd(SpawnArgClassKey(Entry.Key));
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Entry.Value->AsObject()->Values)
		{
			Args.Add(FSpawnArg::FromJsonValue(FName(*Field.Key), Field.Value));
		}
	}
}
