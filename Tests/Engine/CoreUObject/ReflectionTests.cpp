/*
 * Checks the reflection data of the test types against fixed tables, then uses that data to copy,
 * compare, print, parse and serialize live objects. Most tests look a property or function up by
 * name on a class and either inspect it or apply it to an object from NewObject. The serialization
 * tests write into a byte array and read it back through a memory reader, some with a hand-built
 * tag stream and some through a proxy that turns object references into paths.
 */
#include "ReflectionTestTypes.h"

#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/ObjectAndNameAsStringProxyArchive.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	// Walks the reflected properties in iterator order, so the result shows both which members are
	// reflected and how they are ordered. By default the base class's properties are included.
	TArray<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super = EFieldIteratorFlags::IncludeSuper)
	{
		TArray<FString> Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It)
		{
			Names.Add(It->GetName());
		}
		return Names;
	}
}

TEST(Reflection, PropertiesInDeclarationOrderInheritedFirst)
{
	const TArray<FString> Names = PropertyNames(UTestThing::StaticClass());
	// Speed and Scratch come from UTestBase and so stand first. Members without UPROPERTY, such as
	// Calls, Peer and LastLabel, must not appear.
	const TArray<FString> Expected = {TEXT("Speed"), TEXT("Scratch"), TEXT("bFlag"), TEXT("Health"), TEXT("Color"), TEXT("Legacy"),
		TEXT("Numbers"), TEXT("Counts"), TEXT("Tags"), TEXT("Inner"), TEXT("Location"), TEXT("Other"), TEXT("Others"), TEXT("Weak"),
		TEXT("Soft"), TEXT("BaseClass"), TEXT("Scorer"), TEXT("OnSignal"), TEXT("Component")};
	// Has to stop the test on a mismatch, because the loop indexes Names up to the length of
	// Expected.
	ASSERT_EQ(Names.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Names[Index], Expected[Index]) << Index;
	}
	// Leaving out the base drops Speed and Scratch, so the first name is the first one UTestThing
	// declares.
	EXPECT_EQ(PropertyNames(UTestThing::StaticClass(), EFieldIteratorFlags::ExcludeSuper)[0], FString(TEXT("bFlag")));
	// The owner is the class that declares the property, not the one the search started from.
	EXPECT_EQ(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Speed"))->GetOwnerClass(), UTestBase::StaticClass());
	EXPECT_EQ(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Numbers"))->GetOwnerClass(), UTestThing::StaticClass());
	EXPECT_EQ(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Missing")), nullptr);
}

// The types of each library sit in that library's package, however their registrations
// alternate between libraries, and the package is the one found by its path.
TEST(Reflection, EachTypeSitsInItsLibrarysPackage)
{
	struct FCase
	{
		const UObject* Type;
		const TCHAR* Package;
	};
	// The entries mix classes, structs and an enum, and switch back and forth between the two
	// packages.
	const FCase Cases[] = {
		{UObject::StaticClass(), TEXT("/Script/CoreUObject")},
		{TBaseStructure<FVector>::Get(), TEXT("/Script/CoreUObject")},
		{UTestThing::StaticClass(), TEXT("/Script/CoreUObjectTests")},
		{FTestInner::StaticStruct(), TEXT("/Script/CoreUObjectTests")},
		{StaticEnum<ETestColor>(), TEXT("/Script/CoreUObjectTests")},
		{UPackage::StaticClass(), TEXT("/Script/CoreUObject")},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_NE(Case.Type, nullptr) << Case.Package;
		ASSERT_NE(Case.Type->GetOuter(), nullptr) << *Case.Type->GetName();
		EXPECT_EQ(Case.Type->GetOuter()->GetName(), FString(Case.Package)) << *Case.Type->GetName();
		// Compares pointers, so a second package object with the same name would fail even though
		// the name check passes.
		EXPECT_EQ(Case.Type->GetOuter(), StaticFindObject(UPackage::StaticClass(), nullptr, Case.Package)) << *Case.Type->GetName();
	}
}

TEST(Reflection, PropertyKindsFollowTheMemberType)
{
	// Pairs a member with the exact property class and the C++ spelling expected for it.
	struct FCase
	{
		const TCHAR* Name;
		FFieldClass* Kind;
		const TCHAR* CppType;
	};
	// Two rows are easy to misread: bFlag is a bool property whose C++ type is still uint8, and
	// Legacy is a byte property that carries an enum, while the enum class Color gets an enum
	// property.
	const FCase Cases[] = {
		{TEXT("Speed"), FFloatProperty::StaticClass(), TEXT("float")},
		{TEXT("Scratch"), FIntProperty::StaticClass(), TEXT("int32")},
		{TEXT("bFlag"), FBoolProperty::StaticClass(), TEXT("uint8")},
		{TEXT("Color"), FEnumProperty::StaticClass(), TEXT("ETestColor")},
		{TEXT("Legacy"), FByteProperty::StaticClass(), TEXT("TEnumAsByte<ETestLegacy::Type>")},
		{TEXT("Numbers"), FArrayProperty::StaticClass(), TEXT("TArray<int32>")},
		{TEXT("Counts"), FMapProperty::StaticClass(), TEXT("TMap<FName, int32>")},
		{TEXT("Tags"), FSetProperty::StaticClass(), TEXT("TSet<FString>")},
		{TEXT("Inner"), FStructProperty::StaticClass(), TEXT("FTestInner")},
		{TEXT("Location"), FStructProperty::StaticClass(), TEXT("FVector")},
		{TEXT("Other"), FObjectProperty::StaticClass(), TEXT("UObject*")},
		{TEXT("Others"), FArrayProperty::StaticClass(), TEXT("TArray<UObject*>")},
		{TEXT("Weak"), FWeakObjectProperty::StaticClass(), TEXT("TWeakObjectPtr<UObject>")},
		{TEXT("Soft"), FSoftObjectProperty::StaticClass(), TEXT("TSoftObjectPtr<UObject>")},
		{TEXT("BaseClass"), FClassProperty::StaticClass(), TEXT("TSubclassOf<UTestBase>")},
		{TEXT("Scorer"), FInterfaceProperty::StaticClass(), TEXT("TScriptInterface<ITestScorer>")},
		{TEXT("OnSignal"), FMulticastDelegateProperty::StaticClass(), TEXT("FOnTestSignal")},
		{TEXT("Component"), FObjectProperty::StaticClass(), TEXT("UTestBase*")},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = FindFProperty<FProperty>(UTestThing::StaticClass(), Case.Name);
		ASSERT_NE(Property, nullptr) << Case.Name;
		// Demands the exact class. The typed lookups after the loop also accept a base class,
		// which is how the float property Speed is found as an FNumericProperty.
		EXPECT_EQ(Property->GetClass(), Case.Kind) << Case.Name;
		EXPECT_EQ(Property->GetCPPType(), FString(Case.CppType)) << Case.Name;
	}
	EXPECT_TRUE(FindFProperty<FNumericProperty>(UTestThing::StaticClass(), TEXT("Speed")) != nullptr);
	// Inner exists, but a lookup with a property type that does not fit gives null, just as a
	// missing name does.
	EXPECT_EQ(FindFProperty<FNumericProperty>(UTestThing::StaticClass(), TEXT("Inner")), nullptr);
	EXPECT_EQ(CastField<FByteProperty>(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Legacy")))->GetEnum(), StaticEnum<ETestLegacy::Type>());
	EXPECT_EQ(CastField<FStructProperty>(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("Location")))->Struct->GetPathName(), FString(TEXT("/Script/CoreUObject.Vector")));
	EXPECT_EQ(CastField<FClassProperty>(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("BaseClass")))->MetaClass, UTestBase::StaticClass());
}

TEST(Reflection, SpecifiersBecomeFlagsAndMetadata)
{
	UClass* Class = UTestThing::StaticClass();
	FProperty* Speed = FindFProperty<FProperty>(Class, TEXT("Speed"));
	// HasAll needs every listed flag to be set, whereas a false result from HasAny proves that
	// none of them is.
	EXPECT_TRUE(Speed->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_SaveGame));
	EXPECT_FALSE(Speed->HasAnyPropertyFlags(CPF_BlueprintReadOnly | CPF_Transient | CPF_Net));
	EXPECT_EQ(Speed->GetMetaData(TEXT("Category")), FString(TEXT("Test")));
	EXPECT_TRUE(FindFProperty<FProperty>(Class, TEXT("Scratch"))->HasAnyPropertyFlags(CPF_Transient));
	FProperty* Flag = FindFProperty<FProperty>(Class, TEXT("bFlag"));
	// BlueprintReadOnly sets the visible flag as well as the read-only one, while Speed, being
	// BlueprintReadWrite, has only the former.
	EXPECT_TRUE(Flag->HasAllPropertyFlags(CPF_Net | CPF_BlueprintVisible | CPF_BlueprintReadOnly));
	FProperty* Health = FindFProperty<FProperty>(Class, TEXT("Health"));
	EXPECT_TRUE(Health->HasAllPropertyFlags(CPF_Net | CPF_RepNotify));
	EXPECT_EQ(Health->RepNotifyFunc, FName(TEXT("OnRep_Health")));
	EXPECT_EQ(Health->ArrayDim, 3);
	FProperty* Count = FindFProperty<FProperty>(FTestInner::StaticStruct(), TEXT("Count"));
	EXPECT_EQ(Count->GetMetaData(TEXT("ClampMin")), FString(TEXT("0")));
	EXPECT_EQ(Count->GetMetaData(TEXT("DisplayName")), FString(TEXT("The Count")));
	EXPECT_FALSE(Count->HasMetaData(TEXT("ClampMax")));

	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	// UTestThing's own UCLASS() is empty, so both the config name and the config flag are
	// inherited from UTestBase.
	EXPECT_EQ(Class->GetConfigName(), FName(TEXT("Game")));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UTestScorer::StaticClass()->HasAnyClassFlags(CLASS_Interface));
}

TEST(Reflection, FunctionsWithFlagsAndParameters)
{
	UClass* Class = UTestThing::StaticClass();
	UFunction* Add = Class->FindFunctionByName(TEXT("AddNumbers"));
	ASSERT_NE(Add, nullptr);
	// The function is found through UTestThing but belongs to UTestBase, so the same search
	// without the base classes finds nothing.
	EXPECT_EQ(Add->GetOwnerClass(), UTestBase::StaticClass());
	EXPECT_EQ(Class->FindFunctionByName(TEXT("AddNumbers"), EIncludeSuperFlag::ExcludeSuper), nullptr);
	// Only Exec and BlueprintCallable are written as specifiers. The native, public and final
	// flags come from the form and place of the declaration.
	EXPECT_TRUE(Add->HasAllFunctionFlags(FUNC_Native | FUNC_Exec | FUNC_BlueprintCallable | FUNC_Public | FUNC_Final));
	EXPECT_EQ(Add->GetMetaData(TEXT("CPP_Default_B")), FString(TEXT("2")));
	TArray<FString> Params;
	// Iterating a function yields its parameters followed by the return value: A, B, ReturnValue.
	for (TFieldIterator<FProperty> It(Add); It; ++It)
	{
		Params.Add(It->GetName());
		EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_Parm));
	}
	ASSERT_EQ(Params.Num(), 3);
	EXPECT_EQ(Params[2], FString(TEXT("ReturnValue")));
	// Counts the return value too, so two parameters give 3.
	EXPECT_EQ(Add->NumParms, 3);
	ASSERT_NE(Add->GetReturnProperty(), nullptr);
	EXPECT_EQ(Add->GetReturnProperty()->GetFName(), FName(TEXT("ReturnValue")));

	UFunction* Hit = Class->FindFunctionByName(TEXT("OnHit"));
	EXPECT_TRUE(Hit->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Native));
	// A non-const reference counts as an output. A const reference is marked const and must not be
	// marked as an output.
	EXPECT_TRUE(FindFProperty<FProperty>(Hit, TEXT("OutList"))->HasAnyPropertyFlags(CPF_OutParm));
	EXPECT_TRUE(FindFProperty<FProperty>(Hit, TEXT("Where"))->HasAnyPropertyFlags(CPF_ConstParm));
	EXPECT_FALSE(FindFProperty<FProperty>(Hit, TEXT("Where"))->HasAnyPropertyFlags(CPF_OutParm));

	UFunction* Ask = Class->FindFunctionByName(TEXT("AskContent"));
	EXPECT_TRUE(Ask->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Const | FUNC_Public));
	EXPECT_FALSE(Ask->HasAnyFunctionFlags(FUNC_Native));

	UFunction* Server = Class->FindFunctionByName(TEXT("ServerSetHealth"));
	EXPECT_TRUE(Server->HasAllFunctionFlags(FUNC_Net | FUNC_NetServer | FUNC_NetReliable | FUNC_NetValidate));
	EXPECT_FALSE(Class->FindFunctionByName(TEXT("SetLabel"))->HasAnyFunctionFlags(FUNC_Net));

	// Interface functions are found through the implementing class.
	EXPECT_EQ(Class->FindFunctionByName(TEXT("GetScore"))->GetOwnerClass(), UTestScorer::StaticClass());
}

TEST(Reflection, AFunctionWithoutParametersRunsWithoutAParameterBlock)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// The null block is allowed here because OnRep_Health has neither parameters nor a return
	// value to store.
	Thing->ProcessEvent(Thing->FindFunctionChecked(TEXT("OnRep_Health")), nullptr);
	EXPECT_EQ(Thing->HealthNotifies, 1);
}

TEST(Reflection, EnumNamesAndValues)
{
	UEnum* Enum = StaticEnum<ETestColor>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetPathName(), FString(TEXT("/Script/CoreUObjectTests.ETestColor")));
	// Three entries are declared and ETestColor_MAX is added after them, with the value one past
	// the largest: 5 + 1 = 6.
	EXPECT_EQ(Enum->NumEnums(), 4);
	// Looks up by value, not by position: Green has the value 4 but the index 1.
	EXPECT_EQ(Enum->GetNameByValue(4), FName(TEXT("ETestColor::Green")));
	EXPECT_EQ(Enum->GetNameStringByValue(5), FString(TEXT("Blue")));
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Blue")), 5);
	EXPECT_EQ(Enum->GetValueByName(TEXT("ETestColor::Red")), 0);
	// INDEX_NONE stands for an unknown name, so it cannot be told apart from an entry whose value
	// is -1.
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Purple")), INDEX_NONE);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("blue")), 5) << "short names compare without case, as names do";
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("ETestColor_MAX")), 6);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("None")), INDEX_NONE) << "no entry is named None";
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(0).ToString(), FString(TEXT("Rouge")));
	// Blue has no DisplayName, so its own name is shown instead.
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(5).ToString(), FString(TEXT("Blue")));
	EXPECT_EQ(Enum->GetNameByIndex(3), FName(TEXT("ETestColor::ETestColor_MAX")));
	EXPECT_EQ(Enum->GetMaxEnumValue(), 6);
	EXPECT_TRUE(Enum->IsValidEnumValue(4));
	// Lies between Red at 0 and Green at 4, where no entry is declared.
	EXPECT_FALSE(Enum->IsValidEnumValue(1));
	EXPECT_EQ(UEnum::GetValueAsString(ETestColor::Blue), FString(TEXT("ETestColor::Blue")));

	UEnum* Legacy = StaticEnum<ETestLegacy::Type>();
	ASSERT_NE(Legacy, nullptr);
	EXPECT_EQ(Legacy->NumEnums(), 3);
	EXPECT_EQ(Legacy->GetNameByValue(ETestLegacy::Second), FName(TEXT("ETestLegacy::Second")));
	// An enum that is not registered for reflection gives null instead of failing.
	EXPECT_EQ(StaticEnum<EObjectFlags>(), nullptr);
}

TEST(Reflection, StructOperations)
{
	UScriptStruct* Struct = FTestInner::StaticStruct();
	EXPECT_EQ(Struct->GetStructureSize(), (int32)sizeof(FTestInner));
	EXPECT_EQ(Struct->GetPathName(), FString(TEXT("/Script/CoreUObjectTests.TestInner")));
	FTestInner A;
	A.Count = 3;
	// The quotes in the text force escaping: the export wraps the label in quotes and puts a
	// backslash before each inner one, and the import has to undo both.
	A.Label = TEXT("Hi \"there\"");
	FTestInner B;
	// A default FTestInner has Count 0 and an empty label, so the two differ until the copy.
	EXPECT_FALSE(Struct->CompareScriptStruct(&A, &B));
	Struct->CopyScriptStruct(&B, &A);
	EXPECT_TRUE(Struct->CompareScriptStruct(&A, &B));

	FString Text;
	Struct->ExportText(Text, &A, nullptr, nullptr, PPF_None, nullptr);
	EXPECT_EQ(Text, FString(TEXT("(Count=3,Label=\"Hi \\\"there\\\"\",Target=None)")));
	FTestInner C;
	// Import returns the position after the text it read, or null when the text is rejected.
	EXPECT_NE(Struct->ImportText(*Text, &C, nullptr, PPF_None, nullptr, FString()), nullptr);
	EXPECT_TRUE(Struct->CompareScriptStruct(&A, &C));
	// A word where a number belongs and a missing closing bracket both fail the whole import. Only
	// the result is checked, not what C holds afterwards.
	EXPECT_EQ(Struct->ImportText(TEXT("(Count=oops)"), &C, nullptr, PPF_None, nullptr, FString()), nullptr);
	EXPECT_EQ(Struct->ImportText(TEXT("(Count=1"), &C, nullptr, PPF_None, nullptr, FString()), nullptr);

	FString VectorText;
	// These values are exact in binary floating point, so the six printed decimals are exact too.
	FVector V(1.f, 2.5f, -3.f);
	StaticStruct<FVector>()->ExportText(VectorText, &V, nullptr, nullptr, PPF_None, nullptr);
	EXPECT_EQ(VectorText, FString(TEXT("(X=1.000000,Y=2.500000,Z=-3.000000)")));
}

TEST(Reflection, TextFormOfValues)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// Exported stays null in the table of rejected inputs, where nothing is printed.
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Input;
		const TCHAR* Exported;
	};
	// The printed form is normalised, so it may differ from the input: spaces after commas go,
	// strings and names gain quotes, the enum prefix is dropped, and the unnamed Y of Location
	// prints as zero. The rows share one object, so the second Color row overwrites the first.
	const FCase Cases[] = {
		{TEXT("Speed"), TEXT("2.25"), TEXT("2.250000")},
		{TEXT("Scratch"), TEXT("-17"), TEXT("-17")},
		{TEXT("bFlag"), TEXT("true"), TEXT("True")},
		{TEXT("Color"), TEXT("Blue"), TEXT("Blue")},
		{TEXT("Color"), TEXT("ETestColor::Red"), TEXT("Red")},
		{TEXT("Legacy"), TEXT("Second"), TEXT("Second")},
		{TEXT("Numbers"), TEXT("(1, 2,3)"), TEXT("(1,2,3)")},
		{TEXT("Counts"), TEXT("((A,1),(B,2))"), TEXT("((\"A\",1),(\"B\",2))")},
		{TEXT("Tags"), TEXT("(\"x y\",z)"), TEXT("(\"x y\",\"z\")")},
		{TEXT("Location"), TEXT("(X=1,Z=3)"), TEXT("(X=1.000000,Y=0.000000,Z=3.000000)")},
		{TEXT("BaseClass"), TEXT("/Script/CoreUObjectTests.TestThing"), TEXT("/Script/CoreUObjectTests.TestThing")},
		{TEXT("Soft"), TEXT("/Game/Maps/Level.Level"), TEXT("/Game/Maps/Level.Level")},
	};
	for (const FCase& Case : Cases)
	{
		FProperty* Property = FindFProperty<FProperty>(UTestThing::StaticClass(), Case.Property);
		// Adds the property's offset to the object's address, so import and export work directly
		// on the member.
		void* Value = Property->ContainerPtrToValuePtr<void>(Thing);
		const TCHAR* End = Property->ImportText(Case.Input, Value, PPF_None, Thing);
		ASSERT_NE(End, nullptr) << Case.Property << " " << Case.Input;
		FString Out;
		Property->ExportTextItem(Out, Value, nullptr, Thing, PPF_None);
		EXPECT_EQ(Out, FString(Case.Exported)) << Case.Property;
	}
	// Reads through the C++ members to confirm that the import reached the real storage and not
	// just something the export can read back.
	EXPECT_TRUE(Thing->bFlag);
	EXPECT_EQ(Thing->Legacy, ETestLegacy::Second);

	// Each row fails for its own reason. For example, 99999999999 exceeds the int32 maximum of
	// 2147483647, "1" is refused because an enum is read by name, and Package is a real class but
	// not a UTestBase.
	const FCase Rejected[] = {
		{TEXT("Scratch"), TEXT("abc"), nullptr},
		{TEXT("Scratch"), TEXT("99999999999"), nullptr},
		{TEXT("bFlag"), TEXT("maybe"), nullptr},
		{TEXT("Color"), TEXT("Purple"), nullptr},
		{TEXT("Color"), TEXT("1"), nullptr},
		{TEXT("Numbers"), TEXT("(1,x)"), nullptr},
		{TEXT("BaseClass"), TEXT("/Script/CoreUObject.Package"), nullptr},
		{TEXT("Other"), TEXT("/Nowhere.Nothing"), nullptr},
	};
	for (const FCase& Case : Rejected)
	{
		FProperty* Property = FindFProperty<FProperty>(UTestThing::StaticClass(), Case.Property);
		EXPECT_EQ(Property->ImportText(Case.Input, Property->ContainerPtrToValuePtr<void>(Thing), PPF_None, Thing), nullptr) << Case.Property << " " << Case.Input;
	}
}

TEST(Reflection, BitfieldBoolsReadAndWriteTheirBitOnly)
{
	UTestThing* Thing = NewObject<UTestThing>();
	FBoolProperty* Flag = CastField<FBoolProperty>(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("bFlag")));
	ASSERT_NE(Flag, nullptr);
	// A one-bit field has to be accessed through a mask, unlike a plain bool that fills its own
	// byte.
	EXPECT_FALSE(Flag->IsNativeBool());
	EXPECT_FALSE(Flag->GetPropertyValue_InContainer(Thing));
	Flag->SetPropertyValue_InContainer(Thing, true);
	EXPECT_TRUE(Thing->bFlag);
	// Changing the member in C++ and reading it through the property checks the opposite direction
	// to the set above.
	Thing->bFlag = false;
	EXPECT_FALSE(Flag->GetPropertyValue_InContainer(Thing));
}

TEST(Reflection, TaggedSerializationRoundTripSkipsTransient)
{
	UTestThing* Source = NewObject<UTestThing>();
	Source->Speed = 9.5f;
	// Differs from the default, so the target's Scratch being 0 afterwards proves that the
	// transient property was not carried over.
	Source->Scratch = 77;
	Source->Color = ETestColor::Blue;
	Source->Numbers = {4, 5, 6};
	Source->Counts.Add(TEXT("Gold"), 12);
	Source->Tags.Add(TEXT("Brave"));
	Source->Inner.Label = TEXT("Nested");
	Source->Location = FVector(1.f, 2.f, 3.f);
	// Only the last element is set, so the array index has to travel with the value for it to land
	// in the right slot.
	Source->Health[2] = 40;
	Source->bFlag = true;

	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	Source->Serialize(Writer);
	ASSERT_FALSE(Writer.IsError());

	// A fresh object, so whatever differs from the defaults must have come from the bytes.
	UTestThing* Target = NewObject<UTestThing>();
	FMemoryReader Reader(Bytes);
	Target->Serialize(Reader);
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(Target->Speed, 9.5f);
	EXPECT_EQ(Target->Scratch, 0);
	EXPECT_EQ(Target->Color, ETestColor::Blue);
	EXPECT_EQ(Target->Numbers.Num(), 3);
	EXPECT_EQ(Target->Counts.FindRef(TEXT("Gold")), 12);
	EXPECT_TRUE(Target->Tags.Contains(TEXT("Brave")));
	EXPECT_EQ(Target->Inner.Label, FString(TEXT("Nested")));
	EXPECT_EQ(Target->Location, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Target->Health[2], 40);
	EXPECT_TRUE(Target->bFlag);

	// Truncated data fails the archive instead of reading garbage.
	Bytes.SetNum(Bytes.Num() / 2);
	UTestThing* Partial = NewObject<UTestThing>();
	FMemoryReader Short(Bytes);
	Partial->Serialize(Short);
	EXPECT_TRUE(Short.IsError());
}

namespace
{
	// One entry of a hand-built stream. The size is not listed because HandTags always writes 4.
	struct FHandTag
	{
		const TCHAR* Name;
		const TCHAR* Type;
		int32 ArrayIndex;
		// The raw 4 bytes of the value; a float has to go through FloatBits first.
		int32 Value;
	};

	// A tag stream as another build may have written it: any order, any spelling, 4-byte values.
	TArray<uint8> HandTags(std::initializer_list<FHandTag> Tags)
	{
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		for (const FHandTag& Tag : Tags)
		{
			// Kept as a string and never turned into an FName, since building a stream must add no
			// name: the test below ends by checking that an unknown tag name is still
			// unregistered.
			FString Name(Tag.Name);
			FString Type(Tag.Type);
			int32 ArrayIndex = Tag.ArrayIndex;
			// Must equal the width of Value, because a reader that skips a tag moves on by this
			// many bytes.
			int32 Size = 4;
			int32 Value = Tag.Value;
			// The order is the stream format that Serialize reads: name, type, index, size, value.
			Writer << Name << Type << ArrayIndex << Size << Value;
		}
		// The name None ends the stream and stands alone, with no type, index or size after it.
		FString End(TEXT("None"));
		Writer << End;
		return Bytes;
	}

	// Copies the bit pattern without converting the number, so 4.f becomes 1082130432 and not 4.
	// memcpy is the well-defined way to do this; reading through a cast pointer would break the
	// aliasing rules.
	int32 FloatBits(float Value)
	{
		int32 Bits = 0;
		std::memcpy(&Bits, &Value, sizeof(Bits));
		return Bits;
	}
}

// A tag finds its property by name ignoring case, wherever it stands in the stream; a tag of
// another kind, an index out of range or a name no property has is skipped, never read into a
// neighbour.
TEST(Reflection, TagsFindTheirPropertyInAnyOrderAndSpelling)
{
	const TCHAR* Int = TEXT("IntProperty");
	const TCHAR* Float = TEXT("FloatProperty");
	// Confirms the type names used in the table. If they were wrong, every tag would be skipped as
	// another kind and the cases expecting no change would pass for the wrong reason.
	ASSERT_EQ(UTestThing::StaticClass()->FindPropertyByName(TEXT("Speed"))->GetID().ToString(), FString(Float));
	ASSERT_EQ(UTestThing::StaticClass()->FindPropertyByName(TEXT("Health"))->GetID().ToString(), FString(Int));
	ASSERT_EQ(UTestThing::StaticClass()->FindPropertyByName(TEXT("NoSuchProperty")), nullptr);
	struct FCase
	{
		const char* Label;
		TArray<uint8> Bytes;
		// The values expected after loading; 1.5 and zeros mean that nothing was applied.
		float Speed;
		int32 Health[3];
	};
	// With the same tag twice the later value wins, so Health[0] ends as 2. Valid indices are 0 to
	// 2 for Health and only 0 for Speed, so 3 and 1 are skipped. In the last case "Health_1" must
	// not be taken for element 1 nor "Healt" for a short form, and the valid tag after them shows
	// that the reader is still aligned.
	const FCase Cases[] = {
		{"declaration order", HandTags({{TEXT("Speed"), Float, 0, FloatBits(4.f)}, {TEXT("Health"), Int, 1, 7}}), 4.f, {0, 7, 0}},
		{"backwards", HandTags({{TEXT("Health"), Int, 2, 9}, {TEXT("Health"), Int, 0, 3}, {TEXT("Speed"), Float, 0, FloatBits(2.f)}}), 2.f, {3, 0, 9}},
		{"other spelling", HandTags({{TEXT("HEALTH"), Int, 1, 5}, {TEXT("speed"), Float, 0, FloatBits(6.f)}}), 6.f, {0, 5, 0}},
		{"same tag twice", HandTags({{TEXT("Health"), Int, 0, 1}, {TEXT("Health"), Int, 0, 2}}), 1.5f, {2, 0, 0}},
		{"other kind", HandTags({{TEXT("Speed"), Int, 0, 8}, {TEXT("Health"), Float, 0, FloatBits(1.f)}}), 1.5f, {0, 0, 0}},
		{"index out of range", HandTags({{TEXT("Health"), Int, 3, 4}, {TEXT("Speed"), Float, 1, FloatBits(3.f)}}), 1.5f, {0, 0, 0}},
		{"unknown names", HandTags({{TEXT("NoPropertyHasThisTagName"), Int, 0, 4}, {TEXT("Health_1"), Int, 0, 4}, {TEXT("Healt"), Int, 0, 4}, {TEXT("Health"), Int, 1, 6}}), 1.5f, {0, 6, 0}},
	};
	for (const FCase& Case : Cases)
	{
		UTestThing* Target = NewObject<UTestThing>();
		// Health has no initializer in its class, so it is zeroed here to give the expected zeros
		// a known start.
		Target->Health[0] = Target->Health[1] = Target->Health[2] = 0;
		FMemoryReader Reader(Case.Bytes);
		Target->Serialize(Reader);
		EXPECT_FALSE(Reader.IsError()) << Case.Label;
		// Reaching the exact end shows that skipped tags were stepped over by their full size and
		// that the closing None was read.
		EXPECT_EQ(Reader.Tell(), Case.Bytes.Num()) << Case.Label;
		EXPECT_EQ(Target->Speed, Case.Speed) << Case.Label;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Target->Health[Index], Case.Health[Index]) << Case.Label << " index " << Index;
		}
	}
	// Only compared: reading a tag adds no name.
	EXPECT_TRUE(FName(TEXT("NoPropertyHasThisTagName"), FNAME_Find).IsNone());
}

// One archive resolves each path once, yet sees the world as it is at each reference: an object
// made after the first reference is found by the next, and a path another object took over
// after a rename names that one.
TEST(Reflection, StringProxyResolvesEachReferenceAgainstTheLiveObjects)
{
	const FString Path = GetTransientPackage()->GetPathName() + TEXT(".ProxyLate");
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Writes the same path four times; each call to Next below consumes one of them.
	for (int32 Reference = 0; Reference < 4; ++Reference)
	{
		FString Text = Path;
		Writer << Text;
	}
	FMemoryReader Reader(Bytes);
	FObjectAndNameAsStringProxyArchive Proxy(Reader, false);
	// Starts from null on each call, so a reference that is not resolved cannot return the
	// previous object.
	auto Next = [&Proxy]() {
		UObject* Value = nullptr;
		Proxy << Value;
		return Value;
	};

	// No object has this path yet. That gives null without failing the archive, as the error check
	// at the end confirms.
	EXPECT_EQ(Next(), nullptr);
	UTestBase* Late = NewObject<UTestBase>(GetTransientPackage(), TEXT("ProxyLate"));
	EXPECT_EQ(Next(), Late);
	EXPECT_EQ(Next(), Late);
	ASSERT_TRUE(Late->Rename(TEXT("ProxyLateRenamed")));
	// Takes the path that the rename left free. An archive that trusted its earlier lookup would
	// still return Late.
	UTestBase* Successor = NewObject<UTestBase>(GetTransientPackage(), TEXT("ProxyLate"));
	EXPECT_EQ(Next(), Successor);
	EXPECT_FALSE(Proxy.IsError());
}

// A path resolved once stays the object's only while neither it nor an outer is renamed: a
// rename of the outer after the path was cached is noticed, and so is the way back.
TEST(Reflection, StringProxyNoticesAnOuterRenamedAfterThePathWasResolved)
{
	UTestBase* Outer = NewObject<UTestBase>(GetTransientPackage(), TEXT("ProxyOuter"));
	UTestBase* Inner = NewObject<UTestBase>(Outer, TEXT("ProxyInner"));
	UTestBase* Bystander = NewObject<UTestBase>(GetTransientPackage(), TEXT("ProxyBystander"));
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	for (int32 Reference = 0; Reference < 5; ++Reference)
	{
		// The path is taken before any rename, so all five references hold the original one.
		FString Text = Inner->GetPathName();
		Writer << Text;
	}
	FMemoryReader Reader(Bytes);
	FObjectAndNameAsStringProxyArchive Proxy(Reader, false);
	auto Next = [&Proxy]() {
		UObject* Value = nullptr;
		Proxy << Value;
		return Value;
	};

	EXPECT_EQ(Next(), Inner);
	ASSERT_TRUE(Bystander->Rename(TEXT("ProxyBystanderMoved")));
	EXPECT_EQ(Next(), Inner) << "another object's rename leaves the path the object's";
	// Inner keeps its own name, but its path contains the outer's, so the stored path no longer
	// leads to it.
	ASSERT_TRUE(Outer->Rename(TEXT("ProxyOuterMoved")));
	EXPECT_EQ(Next(), nullptr) << "the outer's rename took the object off the path";
	ASSERT_TRUE(Outer->Rename(TEXT("ProxyOuter")));
	EXPECT_EQ(Next(), Inner);
	// Read a second time to check that the path keeps resolving once it is valid again.
	EXPECT_EQ(Next(), Inner);
	EXPECT_FALSE(Proxy.IsError());
}

TEST(Reflection, ObjectReferencesTravelAsPathsThroughTheStringProxy)
{
	UTestThing* Source = NewObject<UTestThing>(GetTransientPackage(), TEXT("ProxySource"));
	// Named and placed in the transient package so that its path can be looked up again while
	// loading.
	UTestBase* Referenced = NewObject<UTestBase>(GetTransientPackage(), TEXT("ProxyTarget"));
	Source->Other = Referenced;
	// The null entry has to keep its slot, so the loaded array must still hold two elements.
	Source->Others = {Referenced, nullptr};
	Source->Counts.Add(TEXT("Name"), 1);

	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Wraps the writer: references go into Bytes as text, so they can be read back only through a
	// proxy of the same kind.
	FObjectAndNameAsStringProxyArchive SaveProxy(Writer, false);
	Source->Serialize(SaveProxy);

	UTestThing* Target = NewObject<UTestThing>();
	FMemoryReader Reader(Bytes);
	FObjectAndNameAsStringProxyArchive LoadProxy(Reader, false);
	Target->Serialize(LoadProxy);
	EXPECT_FALSE(LoadProxy.IsError());
	// The same live object is expected, found by its path, and not a copy of it.
	EXPECT_EQ(Target->Other, Referenced);
	ASSERT_EQ(Target->Others.Num(), 2);
	EXPECT_EQ(Target->Others[0], Referenced);
	EXPECT_EQ(Target->Others[1], nullptr);
	EXPECT_EQ(Target->Counts.FindRef(TEXT("Name")), 1);
}
