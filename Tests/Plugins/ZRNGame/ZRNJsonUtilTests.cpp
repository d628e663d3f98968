/*
 * Tests typed reads of single JSON fields into native variables, where the return value tells
 * whether the field could be used. A failed read of a plain value leaves the caller's variable as
 * it was, while a failed object read sets the pointer to null.
 */
#include "ZRNJsonUtil.h"

#include "Curves/CurveFloat.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
TSharedPtr<FJsonObject> Parse(const FString& Text)
{
	// Stays null when the text does not parse, so callers assert on the result before they
	// dereference it.
	TSharedPtr<FJsonObject> Object;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
	return Object;
}
}

TEST(ZRNJsonUtilTest, FieldsOfAnotherTypeOrMissingLeaveTheDefault)
{
	const TSharedPtr<FJsonObject> Object = Parse(TEXT(R"({"Name":"Pilot","Count":"7","Big":1e12,"Small":-1e12,"Half":2.75,"Text":3,"NaNish":"x"})"));
	ASSERT_TRUE(Object.IsValid());

	FName Name;
	EXPECT_TRUE(FZRNJsonUtil::ReadName(*Object, TEXT("Name"), Name));
	EXPECT_EQ(Name, FName(TEXT("Pilot")));

	// Starts at 5 rather than 0, so a failed read that reset the value would show.
	int32 Count = 5;
	EXPECT_FALSE(FZRNJsonUtil::ReadInteger(*Object, TEXT("Count"), Count)) << "a string is not a number";
	EXPECT_EQ(Count, 5);
	EXPECT_FALSE(FZRNJsonUtil::ReadInteger(*Object, TEXT("Missing"), Count));
	EXPECT_EQ(Count, 5);

	int32 Big = 0;
	int32 Small = 0;
	int32 Half = 0;
	// 1e12 and -1e12 do not fit an int32 and are held at its two ends; 2.75 is cut to 2, not
	// rounded to 3.
	EXPECT_TRUE(FZRNJsonUtil::ReadInteger(*Object, TEXT("Big"), Big));
	EXPECT_TRUE(FZRNJsonUtil::ReadInteger(*Object, TEXT("Small"), Small));
	EXPECT_TRUE(FZRNJsonUtil::ReadInteger(*Object, TEXT("Half"), Half));
	EXPECT_EQ(Big, MAX_int32);
	EXPECT_EQ(Small, MIN_int32);
	EXPECT_EQ(Half, 2);

	FString Text = TEXT("default");
	EXPECT_FALSE(FZRNJsonUtil::ReadString(*Object, TEXT("Text"), Text)) << "a number is not a string";
	EXPECT_EQ(Text, TEXT("default"));
	float Float = 1.f;
	EXPECT_TRUE(FZRNJsonUtil::ReadFloat(*Object, TEXT("Half"), Float));
	EXPECT_FLOAT_EQ(Float, 2.75f);
}

TEST(ZRNJsonUtilTest, AnObjectLoadsOnlyAsTheExpectedClass)
{
	UCurveFloat* Curve = NewObject<UCurveFloat>(GetTransientPackage(), FName(TEXT("JsonUtilCurve")));
	// Rooted so that the curve stays in memory for the whole test and its path name can be
	// resolved without any file.
	Curve->AddToRoot();
	const TSharedPtr<FJsonObject> Object = Parse(FString::Printf(TEXT(R"({"Curve":"%s","Empty":"","Nowhere":"/Game/Nowhere/Nothing.Nothing"})"), *Curve->GetPathName()));
	ASSERT_TRUE(Object.IsValid());

	UCurveFloat* Read = nullptr;
	EXPECT_TRUE(FZRNJsonUtil::ReadUObject(*Object, TEXT("Curve"), Read));
	EXPECT_EQ(Read, Curve);

	// Neither null nor a real object, so the null seen afterwards must have been written by the
	// call. The value is only compared here, not dereferenced.
	UPackage* WrongClass = reinterpret_cast<UPackage*>(1);
	EXPECT_FALSE(FZRNJsonUtil::ReadUObject(*Object, TEXT("Curve"), WrongClass));
	EXPECT_EQ(WrongClass, nullptr);
	for (const TCHAR* Key : {TEXT("Empty"), TEXT("Nowhere"), TEXT("Missing")})
	{
		UCurveFloat* None = Curve;
		EXPECT_FALSE(FZRNJsonUtil::ReadUObject(*Object, Key, None)) << Key;
		EXPECT_EQ(None, nullptr) << Key;
	}
	Curve->RemoveFromRoot();
}
