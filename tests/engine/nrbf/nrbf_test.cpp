/*
 * Sends a tree of objects, strings and arrays through Write and Read and checks that it comes back
 * the same, then gives Read broken streams and checks how it refuses them. The round trip walks
 * both trees side by side with ExpectSame and then compares pointers, because sharing does not
 * show in the values. The broken streams are put together byte by byte with Bytes. Read takes its
 * allow-list of class names from Allowing, and a case may tighten a limit in the same options
 * before the call. A refusal arrives as FormatError and is recognised by a piece of its message.
 */
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace engine::nrbf {
namespace {

// The limits keep their defaults, so a caller names the classes it accepts and tightens a limit
// afterwards if it needs to.
ReadOptions Allowing(std::initializer_list<const char*> classes) {
    ReadOptions options;
    for (const char* name : classes)
        options.allowedClasses.emplace(name);
    return options;
}

// Callers append members with Add, and their order matters because ExpectSame compares members by
// index. The default library repeats the text passed to MemberType::Class below, so an object and
// its declared type agree.
ObjectPtr MakeObject(std::string className, std::string library = "Tests, Version=1.0.0.0") {
    auto object = std::make_shared<Object>();
    object->className = std::move(className);
    object->library = std::move(library);
    return object;
}

/// Deep equality of two trees, including which objects are shared and the declared types.
void ExpectSame(const Value& a, const Value& b, const std::string& where) {
    // The kinds must agree before the As calls below read either side. A failed ASSERT returns
    // from this call alone, so the caller goes on with the next member or element and one mismatch
    // does not hide the others.
    ASSERT_EQ(a.IsNull(), b.IsNull()) << where;
    ASSERT_EQ(a.IsPrimitive(), b.IsPrimitive()) << where;
    ASSERT_EQ(a.IsString(), b.IsString()) << where;
    ASSERT_EQ(a.IsObject(), b.IsObject()) << where;
    if (a.IsPrimitive()) {
        EXPECT_EQ(a.AsPrimitive(), b.AsPrimitive()) << where;
    }
    if (a.IsString()) {
        EXPECT_EQ(a.AsString(), b.AsString()) << where;
    }
    if (a.IsObject()) {
        const Object& x = *a.AsObject();
        const Object& y = *b.AsObject();
        EXPECT_EQ(x.className, y.className) << where;
        EXPECT_EQ(x.library, y.library) << where;
        EXPECT_EQ(x.isValueType, y.isValueType) << where;
        // Stops here on different counts, since the loop indexes both lists with the same i.
        ASSERT_EQ(x.members.size(), y.members.size()) << where;
        for (std::size_t i = 0; i < x.members.size(); ++i) {
            EXPECT_EQ(x.members[i].name, y.members[i].name) << where;
            EXPECT_EQ(x.members[i].type, y.members[i].type) << where << "." << x.members[i].name;
            // The path grows with the depth, so a failure in the member n of the shared object
            // reads root.first.n. The recursion has no guard against cycles and needs a tree
            // without them; an object reached by two paths is simply compared twice.
            ExpectSame(x.members[i].value, y.members[i].value, where + "." + x.members[i].name);
        }
    }
    if (a.IsArray()) {
        const Array& x = *a.AsArray();
        const Array& y = *b.AsArray();
        // Elements are held in one flat list whatever the shape, so a 2 by 3 array and a 3 by 2
        // array with equal elements differ here and nowhere else.
        EXPECT_EQ(x.shape, y.shape) << where;
        EXPECT_EQ(x.lengths, y.lengths) << where;
        EXPECT_EQ(x.lowerBounds, y.lowerBounds) << where;
        EXPECT_EQ(x.elementType, y.elementType) << where;
        ASSERT_EQ(x.elements.size(), y.elements.size()) << where;
        for (std::size_t i = 0; i < x.elements.size(); ++i) {
            ExpectSame(x.elements[i], y.elements[i], where + "[" + std::to_string(i) + "]");
        }
    }
}

TEST(Nrbf, RoundTripsEveryPrimitiveShapeAndSharing) {
    auto root = MakeObject("Tests.Root");
    // Several unsigned values lie above the signed maximum of their width, such as 200 over 127
    // and 60000 over 32767, so a mix-up of signs would change them. The two characters take three
    // and four bytes in UTF-8, and the second does not fit 16 bits. The decimal travels as text
    // and must keep its trailing zeros.
    const Primitive primitives[] = {
        Primitive::Boolean(true),
        Primitive::Integer(PrimitiveType::Byte, 200),
        Primitive::Integer(PrimitiveType::SByte, -100),
        Primitive::Integer(PrimitiveType::Int16, -30000),
        Primitive::Integer(PrimitiveType::UInt16, 60000),
        Primitive::Int32(-2000000000),
        Primitive::Integer(PrimitiveType::UInt32, 4000000000),
        Primitive::Int64(-9000000000000000000),
        {PrimitiveType::UInt64, std::uint64_t{18000000000000000000u}},
        Primitive::Single(1.5f),
        Primitive::Double(-0.1),
        {PrimitiveType::Char, std::uint64_t{0x20AC}},
        {PrimitiveType::Char, std::uint64_t{0x1F600}},
        {PrimitiveType::Decimal, std::string("-12.3400")},
        {PrimitiveType::DateTime, std::int64_t{0x48D1C7A6D0D8C000}},
        {PrimitiveType::TimeSpan, std::int64_t{-36000000000}},
    };
    // Gives p0 to p15, each declared with the type its own value carries.
    for (std::size_t i = 0; i < std::size(primitives); ++i) {
        root->Add("p" + std::to_string(i), MemberType::Of(primitives[i].type), primitives[i]);
    }
    // The declared type is object, so the reader cannot learn from the declaration that a double
    // follows; the type has to travel with the value.
    root->Add("boxed", MemberType::Object(), Primitive::Double(2.25));
    // Nine characters but 15 bytes in UTF-8, which shows up any length counted in characters.
    root->Add("text", MemberType::String(), Value::String("Grüße, 世界"));
    root->Add("empty", MemberType::String(), Value::String(""));
    root->Add("none", MemberType::String(), Value());

    auto shared = MakeObject("Tests.Shared");
    shared->Add("n", MemberType::Of(PrimitiveType::Int32), Primitive::Int32(7));
    root->Add("first", MemberType::Class("Tests.Shared", "Tests, Version=1.0.0.0"), shared);
    // The same pointer as first, under a different declared type. It must come back as one object,
    // which the pointer checks after the read confirm.
    root->Add("second", MemberType::Object(), shared);
    auto point = MakeObject("Tests.Point");
    point->isValueType = true;
    point->Add("x", MemberType::Of(PrimitiveType::Single), Primitive::Single(3));
    root->Add("point", MemberType::Class("Tests.Point", "Tests, Version=1.0.0.0"), point);

    // Elements 1 to 2 and 4 to 298 stay null. The longer run of 295 does not fit a one-byte count,
    // whose largest value is 255, so both a short and a long run are covered.
    std::vector<Value> strings(300);
    strings[0] = Value::String("a");
    // Made by a call separate from the one for element 0, yet the two are expected to share one
    // handle after the read.
    strings[3] = Value::String("a");
    strings[299] = Value::String("z");  // runs of 2 and of 295 nulls
    root->Add("strings", MemberType::StringArray(), Array::Single(MemberType::String(), std::move(strings)));
    root->Add("ints", MemberType::ArrayOf(PrimitiveType::Int32),
              Array::Single(MemberType::Of(PrimitiveType::Int32), {Primitive::Int32(1), Primitive::Int32(-1)}));
    root->Add("objects", MemberType::ObjectArray(),
              Array::Single(MemberType::Object(), {Value(shared), Primitive::Boolean(false), Value()}));
    // Two by three gives the six elements added below. With these lower bounds the valid indexes
    // run from 1 to 2 in the first dimension and from -1 to 1 in the second.
    auto grid = std::make_shared<Array>();
    grid->shape = ArrayShape::RectangularOffset;
    grid->lengths = {2, 3};
    grid->lowerBounds = {1, -1};
    grid->elementType = MemberType::Of(PrimitiveType::Int16);
    for (int i = 0; i < 6; ++i)
        grid->elements.emplace_back(Primitive::Integer(PrimitiveType::Int16, i));
    root->Add("grid", MemberType::Object(), grid);
    auto bytes = Array::Single(MemberType::Of(PrimitiveType::Byte), {Primitive::Integer(PrimitiveType::Byte, 9)});
    auto jagged = Array::Single(MemberType::ArrayOf(PrimitiveType::Byte), {bytes, Value()});
    // Array::Single is used to fill in the elements, and the shape is then set by hand. One row is
    // an array and the other is null.
    jagged->shape = ArrayShape::Jagged;
    root->Add("jagged", MemberType::Object(), jagged);
    std::vector<Value> points = {point, point};
    root->Add("points", MemberType::Class("Tests.Point[]", "Tests, Version=1.0.0.0"),
              Array::Single(MemberType::Class("Tests.Point", "Tests, Version=1.0.0.0"), std::move(points)));

    auto stream = Write(root);
    // These names are enough for the whole tree: the array type Tests.Point[] needs no entry of
    // its own.
    Value read = Read(stream, Allowing({"Tests.Root", "Tests.Shared", "Tests.Point"}));
    ExpectSame(Value(root), read, "root");
    const Object& readRoot = *read.AsObject();
    // Compares addresses, not contents: two equal copies would pass ExpectSame and fail here.
    EXPECT_EQ(readRoot.Find("first")->value.AsObject(), readRoot.Find("second")->value.AsObject());
    EXPECT_EQ(readRoot.Find("objects")->value.AsArray()->elements[0].AsObject(),
              readRoot.Find("first")->value.AsObject());
    const auto& readStrings = readRoot.Find("strings")->value.AsArray()->elements;
    EXPECT_EQ(readStrings[0].StringHandle(), readStrings[3].StringHandle());
}

/// Builds a stream by hand, record by record.
struct Bytes {
    std::vector<std::byte> data;
    // Takes an int so that calls need no casts, and keeps the low eight bits. Like the other
    // builders it returns the object itself, so records can be chained.
    Bytes& U8(int value) {
        data.push_back(static_cast<std::byte>(value));
        return *this;
    }
    // Writes the lowest byte first, so 1000 becomes E8 03 00 00. The cast to unsigned makes -1
    // come out as four FF bytes.
    Bytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            U8((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    // Writes the length as a single byte, which holds for texts of up to 127 bytes. Above that the
    // high bit would mean that the length goes on in the next byte, so cases that need such a
    // prefix spell it out with U8.
    Bytes& Text(std::string_view text) {
        U8(static_cast<int>(text.size()));
        for (char c : text)
            U8(static_cast<unsigned char>(c));
        return *this;
    }
    // The root id comes first and the last two numbers are the major and minor format version,
    // here 1.0. The record takes 17 bytes.
    Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    /// A system class "C" with one member "m" of object type, whose value follows.
    Bytes& OneMemberClass(std::int32_t id, std::string_view name = "C") {
        // The caller must append the value of m next. Another OneMemberClass in that place becomes
        // the value, which is how nested builds its depth.
        return U8(4).I32(id).Text(name).I32(1).Text("m").U8(2);
    }
    Bytes& End() { return U8(11); }
};

TEST(Nrbf, RefusesMalformedOrUnboundedStreams) {
    struct Case {
        const char* name;
        // Held by value, because a chain of calls returns a reference to a temporary that is gone
        // once the case has been built.
        Bytes stream;
        // Left empty when the default limits already refuse the stream.
        std::function<void(ReadLimits&)> limit;
        // Matched as a substring, so it may leave out the parts of the message that do not matter
        // to the case.
        const char* message;
    };
    // Each object is the value of the one before it, and a null closes the innermost. The return
    // type is deduced without the reference that End gives back, so a copy leaves the lambda and
    // not a reference to b.
    auto nested = [](int depth) {
        Bytes b;
        b.Header();
        for (int i = 1; i <= depth; ++i)
            b.OneMemberClass(i);
        b.U8(10);
        return b.End();
    };
    // The root's member is already null, so the 38 strings with ids 2 to 39 stand beside it at the
    // top level. That makes 39 objects against the limit of 20 set below.
    Bytes manyObjects = Bytes().Header().OneMemberClass(1).U8(10);
    for (int i = 2; i < 40; ++i)
        manyObjects.U8(6).I32(i).Text("s");
    // Some numbers are picked to defeat a simpler check. 0x10000 times 0x10000 is 2 to the 32nd
    // and would wrap to 0 in 32 bits, slipping under the limit. The prefix FF 7F claims 127 + 127
    // * 128 = 16383 bytes of which none follow, and FF FF FF FF 7F sets 35 bits. In the case of
    // two objects, object 2 reuses the layout of object 1 and points back to it, so the loop
    // closes only through the second object.
    Case cases[] = {
        {"class outside the allow-list",
         Bytes().Header().OneMemberClass(1, "Evil.Gadget").U8(10).End(),
         {},
         "class 'Evil.Gadget' is not allowed"},
        {"dangling reference",
         Bytes().Header().OneMemberClass(1).U8(9).I32(5).End(),
         {},
         "reference to object 5, which the stream never defines"},
        {"object refers to itself",
         Bytes().Header().OneMemberClass(1).U8(9).I32(1).End(),
         {},
         "refers back to an object that contains it"},
        {"two objects refer to each other",
         Bytes().Header().OneMemberClass(1).U8(9).I32(2).U8(1).I32(2).I32(1).U8(9).I32(1).End(),
         {},
         "refers back to an object that contains it"},
        {"array refers to itself",
         Bytes().Header(2).U8(16).I32(2).I32(1).U8(9).I32(2).End(),
         {},
         "refers back to an object that contains it"},
        {"nesting over the limit", nested(40), {}, "records nest deeper than 32"},
        {"string over the limit", Bytes().Header().OneMemberClass(1).U8(6).I32(2).Text("abcdef").End(),
         [](ReadLimits& l) { l.maxStringBytes = 5; }, "string of 6 bytes is over the limit of 5"},
        {"string longer than the stream",
         Bytes().Header().OneMemberClass(1).U8(6).I32(2).U8(0xFF).U8(0x7F).End(),
         {},
         "the stream ends too early"},
        {"length prefix too long",
         Bytes().Header().OneMemberClass(1).U8(6).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).End(),
         {},
         "string length does not fit 31 bits"},
        {"invalid UTF-8",
         Bytes().Header().OneMemberClass(1).U8(6).I32(2).U8(2).U8(0xC0).U8(0x80).End(),
         {},
         "not valid UTF-8"},
        {"array over the limit", Bytes().Header(2).U8(15).I32(2).I32(1000).U8(8).End(),
         [](ReadLimits& l) { l.maxArrayLength = 999; }, "array is larger than the limit of 999 elements"},
        {"array longer than the stream",
         Bytes().Header(2).U8(15).I32(2).I32(60000).U8(9).End(),
         {},
         "array is longer than the rest of the stream"},
        {"rectangular product overflows",
         Bytes().Header(2).U8(7).I32(2).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(0).U8(8).End(),
         {},
         "array is larger than the limit"},
        {"negative length", Bytes().Header(2).U8(17).I32(2).I32(-1).End(), {}, "negative array length -1"},
        {"too many members",
         Bytes().Header().U8(4).I32(1).Text("C").I32(100000).End(),
         {},
         "member count 100000 is over the limit"},
        {"too many objects", manyObjects.End(), [](ReadLimits& l) { l.maxObjects = 20; }, "more than 20 objects"},
        {"too many references",
         Bytes().Header(2).U8(6).I32(1).Text("s").U8(16).I32(2).I32(3).U8(9).I32(1).U8(9).I32(1).U8(9).I32(1).End(),
         [](ReadLimits& l) { l.maxReferences = 2; }, "more than 2 references"},
        {"too many slots", Bytes().Header(2).U8(15).I32(2).I32(100).U8(2).End(),
         [](ReadLimits& l) { l.maxTotalSlots = 50; }, "more than 50 members and elements"},
        {"stream over the limit", Bytes().Header().OneMemberClass(1).U8(10).End(),
         [](ReadLimits& l) { l.maxStreamBytes = 10; }, "more than the limit of 10"},
        {"empty run of nulls", Bytes().Header(2).U8(16).I32(2).I32(3).U8(13).U8(0).End(), {}, "empty run of nulls"},
        {"run of nulls past the end",
         Bytes().Header(2).U8(16).I32(2).I32(3).U8(13).U8(4).End(),
         {},
         "runs past the end of its array"},
        {"run of nulls as a member",
         Bytes().Header().OneMemberClass(1).U8(13).U8(2).End(),
         {},
         "a run of nulls outside an array"},
        {"id defined twice",
         Bytes().Header().OneMemberClass(1).U8(6).I32(1).Text("s").End(),
         {},
         "object id 1 is defined twice"},
        {"layout never defined", Bytes().Header().U8(1).I32(1).I32(7).End(), {}, "class layout 7 is not defined"},
        {"library never defined",
         Bytes().Header().U8(5).I32(1).Text("C").I32(0).I32(3).End(),
         {},
         "library 3 is not defined"},
        {"no end record", Bytes().Header().OneMemberClass(1).U8(10), {}, "the stream ends too early"},
        {"end inside an object", Bytes().Header().OneMemberClass(1).End(), {}, "the stream ends inside an object"},
        {"no header", Bytes().OneMemberClass(1).U8(10).End(), {}, "the stream has no header"},
        {"other format version",
         Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(),
         {},
         "unsupported format version 2.0"},
        {"root never defined", Bytes().Header(9).OneMemberClass(1).U8(10).End(), {}, "the root object 9 is not in"},
        {"unknown record", Bytes().Header().OneMemberClass(1).U8(21).End(), {}, "unknown record type 21"},
        {"boolean byte out of range",
         Bytes().Header().U8(4).I32(1).Text("C").I32(1).Text("b").U8(0).U8(1).U8(2).End(),
         {},
         "boolean byte 2"},
        {"invalid primitive type",
         Bytes().Header().OneMemberClass(1).U8(8).U8(4).End(),
         {},
         "invalid primitive type 4"},
    };
    for (auto& c : cases) {
        // Fresh options for each case keep a tightened limit from reaching the next one. Allowing
        // C lets the other streams get past the class check to the rule they break.
        ReadOptions options = Allowing({"C"});
        if (c.limit)
            c.limit(options.limits);
        // Only FormatError is handled, so an exception of another type ends the loop and fails the
        // test.
        try {
            Read(c.stream.data, options);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(Nrbf, StripsAssemblyQualifiersFromGenericArguments) {
    EXPECT_EQ(StripAssemblyQualifiers("System.Collections.Generic.List`1[[Data.X, GameData, Version=0.0.0.0]]"),
              "System.Collections.Generic.List`1[[Data.X]]");
    // Commas have to be told apart by bracket depth. A loses its own qualifiers, B loses b inside
    // the inner list, and the whole L`1 argument loses c, while the comma between the two
    // arguments of D`2 stays.
    EXPECT_EQ(StripAssemblyQualifiers("D`2[[A, a, V=1],[L`1[[B, b]], c]]"), "D`2[[A],[L`1[[B]]]]");
    EXPECT_EQ(StripAssemblyQualifiers("Profile.PlayerData"), "Profile.PlayerData");
}

}  // namespace
}  // namespace engine::nrbf
