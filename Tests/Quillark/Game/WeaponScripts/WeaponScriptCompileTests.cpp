#include "WeaponScriptWorldTest.h"

#include "CommandScript.h"
#include "CommandScriptManager.h"
#include "CommandScriptFile.h"
#include "UObject/Class.h"

// The language as compiled: golden programs, the operand encodings, block matching and the
// errors of the compile step and of script files.

namespace
{
	// One script with its whole token stream. Jump operands and block lengths are part of that
	// stream, so a new command inside a case shifts the numbers that follow it.
	struct FGoldenCase
	{
		const char* Why;
		FString Body;
		// Commands lie flat, an opcode followed by its operands, and jump targets are indexes into
		// this same array.
		TArray<FCommandScriptToken> Expected;
	};
}

// A change to an opcode, an operand's packing or a jump rule shows up here as a token mismatch.
TEST_F(FWeaponScriptWorldTest, CommandsCompileToTheirGoldenTokens)
{
	const FString Bullet = MakeBulletType();
	// A class operand is held as a pointer, so the expected token needs the loaded class and not
	// its path.
	const FCommandScriptToken BulletClass = FCommandScriptToken::FromPointer(LoadClass<UObject>(nullptr, *Bullet));
	// FRotator takes pitch, yaw, roll, so this is the turn that the script text writes as
	// (Yaw=90).
	const FQuat Yaw90 = FRotator(0.f, 90.f, 0.f).Quaternion();
	// Some numbers worked out. The death mask 197 is 128 + 64 + 4 + 1 and is stored as 5, while 64
	// by itself stays 64. A transform's fourth component is a flag sum plus 0.1: 1 for
	// translation, 2 for scale, 4 for rotation, so all three give 7.1 and none gives 0.1. In
	// UpdatePosAndAim the last component is 3 * 256 + 1 + 0.5 = 769.5, two values in one float.
	const FGoldenCase Cases[] = {
		{"loop with a delay: bounds in the +0.5 form, EndLoop points at the ForLoop operand",
			TEXT("ForLoop 0 2\nRndDelaySeconds 0.5 0.1\nEndLoop\n"),
			{TokI(6), TokV4(0.5f, 2.5f, 0.f, 1.f), TokI(8), TokV4(0.5f, 0.1f, 0.f, 0.f), TokI(7), TokI(1)}},
		{"RandomIf jumps to the Else placeholder, Else to the EndIf token",
			TEXT("RandomIf 0.25\nSetTransformToIdentity\nElse\nPushTransform\nEndIf\n"),
			{TokI(9), TokF(0.25f), TokI(5), TokI(18), TokI(10), TokI(7), TokI(21), TokI(11)}},
		{"RandomIf without Else jumps to its EndIf", TEXT("RandomIf 0.5\nPushTransform\nEndIf\n"), {TokI(9), TokF(0.5f), TokI(4), TokI(21), TokI(11)}},
		{"death event: collision covers its finer kinds, block length patched",
			FString::Printf(TEXT("SpawnBullet %s Parent\nStartBulletDeathEvent 197\nBulletSetMain\nPushTransform\nEndEvent\n"), *Bullet),
			{TokI(25), BulletClass, TokI(0), TokI(38), TokI(5), TokI(2), TokI(73), TokI(21)}},
		{"death mask without collision is kept", TEXT("StartBulletDeathEvent 64\nEndEvent\n"), {TokI(38), TokI(64), TokI(0)}},
		{"damage-actor hits capped at 32767", TEXT("StartBulletDamageActorEvent 40000 50000\nEndEvent\n"), {TokI(36), TokI(32767), TokI(32767), TokI(0)}},
		{"identity transform is one token",
			TEXT("SendNotification Ping \"(Translation=(X=0,Y=0,Z=0))\" Absolute\n"), {TokI(31), FCommandScriptToken(FName(TEXT("Ping"))), TokI(7), TokV4(0.f, 0.f, 0.f, 0.1f)}},
		{"translation, scale and rotation: three tokens, flags 7",
			TEXT("SendNotification Ping (Rotation=(Yaw=90),Translation=(X=10,Y=0,Z=5),Scale3D=(X=2,Y=2,Z=2)) Parent\n"),
			{TokI(31), FCommandScriptToken(FName(TEXT("Ping"))), TokI(0), TokV4(10.f, 0.f, 5.f, 7.1f), TokV4(2.f, 2.f, 2.f, 7.1f), FCommandScriptToken(Yaw90)}},
		{"scale alone", TEXT("SendNotification Ping (Scale3D=(X=2,Y=1,Z=1)) Parent\n"), {TokI(31), FCommandScriptToken(FName(TEXT("Ping"))), TokI(0), TokV4(2.f, 1.f, 1.f, 2.1f)}},
		{"speed without variance: opcode 50, two tokens", TEXT("BulletChangeSpeed 100 0.5 Add 0 0\n"), {TokI(50), TokV(100.f, 0.5f, 1.5f)}},
		{"speed with variance: opcode 51, three tokens", TEXT("BulletChangeSpeed 100 0.5 Add 0.5 0\n"), {TokI(51), TokV(100.f, 0.5f, 1.5f), TokV(0.5f, 0.f, 0.f)}},
		{"a vector variance below 1e-4 keeps the plain form",
			TEXT("BulletChangeGravity (X=0,Y=0,Z=-980) Absolute 0 (X=0.00005,Y=0,Z=0) 0\n"), {TokI(40), TokV(0.f, 0.f, -980.f), TokV(7.f, 0.f, 0.f)}},
		{"a vector variance above it takes the variance form",
			TEXT("BulletChangeGravity (X=0,Y=0,Z=-980) Parent 1 (X=0,Y=5,Z=0) 0.25\n"), {TokI(41), TokV(0.f, 0.f, -980.f), TokV(0.f, 1.f, 0.f), TokV4(0.f, 5.f, 0.f, 0.25f)}},
		{"update packs space and rule", TEXT("UpdatePosAndAim True False True Horizontal ParentCurPos_WeaponRot\n"), {TokI(23), TokV4(1.f, 0.f, 1.f, 3.f * 256.f + 1.f + 0.5f)}},
		{"named arguments in any order", TEXT("RndEllipseDir bAllowRoll=True MaxVericalHalfAngle=5 MaxHorizontalHalfAngle=10\n"), {TokI(13), TokV4(10.f, 5.f, 1.f, 0.f)}},
		{"a null class writes nothing", TEXT("SpawnBullet None Parent\nPushTransform\n"), {TokI(21)}},
		{"a file without commands writes nothing", TEXT("; only a comment\n"), {}},
	};
	for (const FGoldenCase& Case : Cases)
	{
		const TSharedPtr<const FCommandScriptData> Data = Compile(Case.Body);
		// A fatal check, because the next lines read through the pointer.
		ASSERT_TRUE(Data.IsValid()) << Case.Why;
		EXPECT_EQ(Data->Errors.Num(), 0) << Case.Why << ": " << (Data->Errors.Num() ? TCHAR_TO_UTF8(*Data->Errors[0]) : "");
		// Array equality covers the count and the order too, so a stray extra token fails the
		// case.
		EXPECT_EQ(Data->Tokens, Case.Expected) << Case.Why;
	}
}

// The angle is clamped to 0 to 180 degrees before its cosine is taken: -10 becomes 0 and gives 1,
// and 270 becomes 180 and gives -1. Without the clamp 270 would give 0.
TEST_F(FWeaponScriptWorldTest, RetargetStoresTheCosineOfTheClampedAngle)
{
	const struct
	{
		float Angle;
		float Cosine;
	} Cases[] = {{-10.f, 1.f}, {90.f, 0.f}, {270.f, -1.f}};
	for (const auto& Case : Cases)
	{
		const TSharedPtr<const FCommandScriptData> Data =
			Compile(FString::Printf(TEXT("BulletRetarget True 500 %f Distance False False False False False False\n"), Case.Angle));
		// Checked first, since token 1 is read below. That token is a vector with the 500 in Y and
		// the cosine in Z.
		ASSERT_EQ(Data->Tokens.Num(), 4);
		// A float cosine of 90 degrees is not exactly zero, hence the tolerance.
		EXPECT_NEAR(Data->Tokens[1].ToVector().Z, Case.Cosine, 1e-6f) << Case.Angle;
		EXPECT_EQ(Data->Tokens[1].ToVector().Y, 500.f);
	}
}

// A closing command that does not fit is reported and skipped, and the open block stays open for
// its proper end. With RandomIf, EndLoop, EndIf the EndLoop adds no token, so EndIf lands at index
// 3 and RandomIf's operand is 3. A block that is never closed keeps its length operand at 0, and
// the commands after it are still written.
TEST_F(FWeaponScriptWorldTest, BlockErrorsNameTheCommandAndItsLineAndWriteNothing)
{
	struct FCase
	{
		const char* Why;
		FString Body;
		// The tail of the message, from the line number on. The file name in front of it is left
		// out of the comparison.
		FString Error;
		TArray<FCommandScriptToken> Expected;
	};
	// File line 1 is the parent line.
	const FCase Cases[] = {
		{"a second EndEvent", TEXT("StartBulletEvent\nEndEvent\nEndEvent\n"), TEXT(":4: UWeaponCommandScript::EndEvent, didn't find an event to end."), {TokI(34), TokI(0)}},
		{"EndLoop with no block", TEXT("EndLoop\n"), TEXT(":2: UWeaponCommandScript::EndLoop, didn't find an event to end."), {}},
		{"Else with no block", TEXT("Else\n"), TEXT(":2: UWeaponCommandScript::Else, didn't find an event to end."), {}},
		{"EndIf with no block", TEXT("EndIf\n"), TEXT(":2: UWeaponCommandScript::EndIf, didn't find an event to end."), {}},
		{"EndLoop closing a RandomIf", TEXT("RandomIf 0.5\nEndLoop\nEndIf\n"), TEXT(":3: UWeaponCommandScript::EndLoop cannot close the RandomIf block opened at line 2."),
			{TokI(9), TokF(0.5f), TokI(3), TokI(11)}},
		{"EndEvent closing a loop", TEXT("ForLoop 0 1\nEndEvent\nEndLoop\n"), TEXT(":3: UWeaponCommandScript::EndEvent cannot close the ForLoop block opened at line 2."),
			{TokI(6), TokV4(0.5f, 1.5f, 0.f, 1.f), TokI(7), TokI(1)}},
		{"Else inside a bullet event", TEXT("StartBulletEvent\nElse\nEndEvent\n"), TEXT(":3: UWeaponCommandScript::Else cannot close the bullet event block opened at line 2."),
			{TokI(34), TokI(0)}},
		{"a missing EndEvent at its opener's line", TEXT("PushTransform\nStartBulletKillActorEvent\nPopTransform\n"),
			TEXT(":3: UWeaponCommandScript::CompileScript, Some EndEvent node are missing 1."), {TokI(21), TokI(37), TokI(0), TokI(22)}},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<const FCommandScriptData> Data = Compile(Case.Body);
		ASSERT_TRUE(Data.IsValid()) << Case.Why;
		// One mistake must give one message, with no follow-up errors. The check is fatal because
		// Errors[0] is read next.
		ASSERT_EQ(Data->Errors.Num(), 1) << Case.Why;
		EXPECT_TRUE(Data->Errors[0].EndsWith(Case.Error)) << Case.Why << ": " << TCHAR_TO_UTF8(*Data->Errors[0]);
		EXPECT_EQ(Data->Tokens, Case.Expected) << Case.Why;
	}
}

// Limits are checked at compile time. Rounds are counted with both ends included, so 0 to 9999 is
// 10000 rounds and just fits, and 5 to -5 is 11 rounds counted downwards. The full int32 range is
// 4294967296 rounds, a count that 32-bit arithmetic would wrap to 0 and let through.
TEST_F(FWeaponScriptWorldTest, NumbersNoWeaponCanUseAreRefusedWithTheirLine)
{
	struct FCase
	{
		FString Body;
		FString Error;
	};
	// File line 1 is the parent line; an empty error compiles cleanly.
	const FCase Cases[] = {
		{TEXT("RndDelaySeconds nan 0\n"), TEXT(":2: RndDelaySeconds: Duration nan is not a number of seconds from 0 to 3600")},
		{TEXT("RndDelaySeconds -1e30 0\n"), TEXT(":2: RndDelaySeconds: Duration -1e+30 is not a number of seconds from 0 to 3600")},
		{TEXT("RndDelaySeconds 0.5 -1\n"), TEXT(":2: RndDelaySeconds: Variance -1 is not a number of seconds from 0 to 3600")},
		{TEXT("RndDelaySeconds 4000 0\n"), TEXT(":2: RndDelaySeconds: Duration 4000 is not a number of seconds from 0 to 3600")},
		{TEXT("ForLoop 0 2000000000\nEndLoop\n"), TEXT(":2: ForLoop 0 2000000000 runs 2000000001 rounds, more than 10000")},
		{TEXT("ForLoop -2147483648 2147483647\nEndLoop\n"), TEXT(":2: ForLoop -2147483648 2147483647 runs 4294967296 rounds, more than 10000")},
		{TEXT("ForLoop 5 -5\nRndDelaySeconds 0 0\nEndLoop\n"), TEXT("")},
		{TEXT("ForLoop 0 9999\nEndLoop\n"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		const TSharedPtr<const FCommandScriptData> Data = Compile(Case.Body);
		ASSERT_TRUE(Data.IsValid()) << TCHAR_TO_UTF8(*Case.Body);
		// The accepted cases sit right at or inside the limits, so a check that is too strict
		// fails here.
		if (Case.Error.IsEmpty())
		{
			EXPECT_EQ(Data->Errors.Num(), 0) << TCHAR_TO_UTF8(*Case.Body);
			continue;
		}
		ASSERT_EQ(Data->Errors.Num(), 1) << TCHAR_TO_UTF8(*Case.Body);
		EXPECT_TRUE(Data->Errors[0].EndsWith(Case.Error)) << TCHAR_TO_UTF8(*Data->Errors[0]);
	}
	FString FileName;
	FString Nul = TEXT("Parent=/Script/Quillark.WeaponCommandScript\nForLoop 0 1\nEndLoop");
	// A NUL within the literal would end the string at that point, so it is appended by itself and
	// more text is put after it.
	Nul.AppendChar(TCHAR(0));
	Nul += TEXT("\nSkip 1\n");
	// The load returns just a null class, but it fills in the file name that the error text starts
	// with.
	EXPECT_EQ(LoadScriptFile(Nul, &FileName), nullptr);
	CommandScriptFile::FParsedFile Parsed;
	FString Error;
	EXPECT_FALSE(CommandScriptFile::ParseFile(Nul, FileName, Parsed, Error));
	// The NUL sits at the end of EndLoop, the third line of the file, and is reported there.
	EXPECT_EQ(Error, FileName + TEXT(":3: the line holds a NUL character"));
}

// The second command would compile by itself, yet the error on the first keeps the whole script
// from starting: no runner is returned and none is left with the manager.
TEST_F(FWeaponScriptWorldTest, AScriptThatDidNotCompileCleanlyNeverRuns)
{
	EXPECT_FALSE(Run(TEXT("EndLoop\nSpawnBullet None Parent\n")).IsValid());
	EXPECT_EQ(Scripts->GetNumRunners(1), 0);
}

TEST_F(FWeaponScriptWorldTest, MalformedScriptFilesAreRefusedWithFileLineAndReason)
{
	const FString Bullet = MakeBulletType();
	struct FCase
	{
		FString Text;
		FString Error;
	};
	const FString Parent = TEXT("Parent=/Script/Quillark.WeaponCommandScript\n");
	const FCase Cases[] = {
		{TEXT("ForLoop 0 1\n"), TEXT(":1: expected \"Parent=/Script/Module.ScriptClass\" before the first command")},
		{TEXT("Parent=/Script/Quillark.BulletType\n"), TEXT(":1: '/Script/Quillark.BulletType' is not a command script class")},
		{TEXT("; nothing\n"), TEXT(":1: expected \"Parent=/Script/Module.ScriptClass\"")},
		{Parent + TEXT("Explode 1\n"), TEXT(":2: unknown command 'Explode'")},
		{Parent + TEXT("\n; a gap\nForLoop 0 1 2\n"), TEXT(":4: too many arguments for ForLoop (it takes 2)")},
		{Parent + TEXT("ForLoop 0\n"), TEXT(":2: missing argument 'LastIndex' of ForLoop")},
		{Parent + TEXT("ForLoop 0 two\n"), TEXT(":2: 'two' does not read as int32 for argument 'LastIndex' of ForLoop")},
		{Parent + TEXT("ForLoop LastIndex=1 2\n"), TEXT(":2: argument '2' by position after one by name")},
		{Parent + TEXT("ForLoop 1 StartIndex=2\n"), TEXT(":2: argument 'StartIndex' of ForLoop given twice")},
		{Parent + TEXT("ForLoop First=1 LastIndex=2\n"), TEXT(":2: ForLoop has no argument 'First'")},
		{Parent + TEXT("SpawnBullet /Game/Bullets/Missing.Missing_C Parent\n"),
			TEXT(":2: '/Game/Bullets/Missing.Missing_C' does not read as a class path of a BulletType class for argument 'ActorClass' of SpawnBullet")},
		{Parent + TEXT("SpawnBullet /Script/Quillark.WeaponCommandScript Parent\n"),
			TEXT(":2: '/Script/Quillark.WeaponCommandScript' does not read as a class path of a BulletType class for argument 'ActorClass' of SpawnBullet")},
		{Parent + TEXT("SpawnBullet ") + Bullet + TEXT(" Sideways\n"), TEXT(":2: 'Sideways' does not read as EWeaponScriptSpaceDesc for argument 'RelativeTo' of SpawnBullet")},
		{Parent + TEXT("SendNotification \"Ping (X=1) Parent\n"), TEXT(":2: unterminated quote")},
		{Parent + TEXT("SetTransformPosition (X=1 Replace\n"), TEXT(":2: unterminated value '(X=1 Replace'")},
		{Parent + TEXT("ScriptNotification Ping ()\n"), TEXT(":2: unknown command 'ScriptNotification'")},
	};
	for (const FCase& Case : Cases)
	{
		FString FileName;
		EXPECT_EQ(LoadScriptFile(Case.Text, &FileName), nullptr) << TCHAR_TO_UTF8(*Case.Text);
		CommandScriptFile::FParsedFile Parsed;
		FString Error;
		// Parsed again with the name the load used, so that the error can be compared in full,
		// path included.
		EXPECT_FALSE(CommandScriptFile::ParseFile(Case.Text, FileName, Parsed, Error));
		// FString's == ignores case. Going through std::string makes the comparison exact.
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Error)), std::string(TCHAR_TO_UTF8(*(FileName + Case.Error)))) << TCHAR_TO_UTF8(*Case.Text);
	}
}

// Stored commands keep their quotes but lose comments and the blanks before them, and each keeps
// its own file line.
TEST_F(FWeaponScriptWorldTest, AScriptFileKeepsItsCommandsAndLinesAndQuotedValues)
{
	FString FileName;
	// The semicolon inside the quotes belongs to the value, and the one after Parent starts a
	// comment.
	UClass* Class = LoadScript(TEXT("; header comment\nSendNotification \"semi;colon\" \"(Translation=(X=1))\" Parent ; trailing comment\n\nPushTransform\n"), &FileName);
	ASSERT_NE(Class, nullptr);
	// The class default object carries the source text and its lines.
	const UCommandScript* Defaults = Class->GetDefaultObject<UCommandScript>();
	EXPECT_EQ(Defaults->ScriptFileName, FileName);
	EXPECT_EQ(Defaults->ScriptCommands, TArray<FString>({TEXT("SendNotification \"semi;colon\" \"(Translation=(X=1))\" Parent"), TEXT("PushTransform")}));
	EXPECT_EQ(Defaults->ScriptCommandLines, TArray<int32>({3, 5}));
	const TSharedPtr<const FCommandScriptData> Data = Scripts->CompileScript(Class, FCommandScriptContext());
	// Four tokens for SendNotification (opcode, name, space, translation) and one for
	// PushTransform.
	ASSERT_EQ(Data->Tokens.Num(), 5);
	EXPECT_EQ(Data->Tokens[1].ToName(), FName(TEXT("semi;colon")));
	// A translation alone has flag 1, stored as 1.1.
	EXPECT_EQ(Data->Tokens[3], TokV4(1.f, 0.f, 0.f, 1.1f));
}
