// The four menu tree holders: box names, visible rows, favourites kept on
// refresh, the selection operations and the privilege test, on a real box
// store in a temporary folder.

#include "menu_store_fixture.h"

#include "boxstore/box_error.h"
#include "support/test_case.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace menutest;

// Each test, and each data row of a test, starts with empty boxes, user 1 signed in and server
// code 12. A menu row is visible when its user id is the signed-in one and its mobile access is
// exactly 1; the reads and selection calls tested here work on visible rows only. Tests switch
// user or server by writing the preference, and call restart where a result must come from the
// files and not from memory.
class TestMenuBoxes : public testsupport::TestCase {
    Q_OBJECT

private:
    // One folder for the whole run; init empties it between tests.
    QTemporaryDir _dir;
    // Held apart from _stores so that the user id, the server code and the kept favourites are
    // still there after a restart.
    std::shared_ptr<MySharedPreferences> _prefs;
    std::unique_ptr<MenuStores> _stores;
    // Numbers the preference files: the first test reads prefs1.ini, the next prefs2.ini.
    int _runs = 0;

    MenuStores &stores() { return *_stores; }

    // Visible rows only, in the order the holder gives them, so a comparison checks the order as
    // well as the ids.
    QList<int> moduleIds() const
    {
        QList<int> ids;
        for (const auto &row : _stores->modules->getIterable())
            ids.append(row->id);
        return ids;
    }
    // A selected group of another user, or one without mobile access, does not appear here.
    QList<int> selectedGroupIds() const
    {
        QList<int> ids;
        for (const auto &row : _stores->groups->getIterable())
            if (row->isSelected)
                ids.append(row->groupId);
        return ids;
    }

    // Closes the store and opens everything again from the files.
    void restart()
    {
        // Both sets of references have to go before the new store is made: the registry was given
        // the same shared pointers as the fixture, so dropping only one could keep the old store
        // alive with its files open.
        _stores.reset();
        core::Registry::reset();
        _stores = std::make_unique<MenuStores>(_prefs, _dir.filePath(QStringLiteral("boxes")));
        _stores->openAll();
    }

private slots:
    void init()
    {
        core::Registry::reset();
        QVERIFY(_dir.isValid());
        // Removes the folder itself along with the last test's boxes, so it has to be made again
        // before the store uses it.
        QDir(_dir.path()).removeRecursively();
        QDir().mkpath(_dir.path());
        // A file of its own per test: QSettings keeps what it read of a file
        // for the process, so a file removed and made again may read as before.
        _prefs =
            std::make_shared<MySharedPreferences>(_dir.filePath(QStringLiteral("prefs%1.ini").arg(++_runs)));
        // Set before the holders open, because the box names are made from the server code.
        _prefs->set(pref_keys::code, 12);
        _prefs->set(pref_keys::userId, 1);
        _stores = std::make_unique<MenuStores>(_prefs, _dir.filePath(QStringLiteral("boxes")));
        _stores->openAll();
    }
    void cleanup()
    {
        _stores.reset();
        core::Registry::reset();
        TestCase::cleanup();
    }

    // A box name is a fixed text followed by the server code, so code 12 gives
    // HomeModulesBoxV3_12. On disk the name is in lower case and followed by a dot and an ending.
    void boxNamesFollowTheServerCode()
    {
        QCOMPARE(stores().modules->getBoxName(), QStringLiteral("HomeModulesBoxV3_12"));
        QCOMPARE(stores().containers->getBoxName(), QStringLiteral("ReservationViewTabContainerBoxV3_12"));
        QCOMPARE(stores().groups->getBoxName(), QStringLiteral("ReservationViewTabGroupBoxV3_12"));
        QCOMPARE(stores().privileges->getBoxName(), QStringLiteral("UserModulePrivilegeBoxV3_12"));
        // The element type is written out because the four pointers have different types, from
        // which a plain braced list could not deduce one.
        for (const BoxHolder *holder :
             std::initializer_list<const BoxHolder *>{stores().modules.get(), stores().containers.get(),
                                                      stores().groups.get(), stores().privileges.get()}) {
            QVERIFY(holder->isOpen());
            const QFileInfo file(stores().store->box(holder->getBoxName())->path());
            QVERIFY(file.exists());
            QVERIFY(file.fileName().startsWith(holder->getBoxName().toLower() + QLatin1Char('.')));
        }
        // The name is worked out at each call, so it changes here with no reopening; a missing
        // code counts as 0.
        _prefs->remove(QStringLiteral("code"));
        QCOMPARE(stores().modules->getBoxName(), QStringLiteral("HomeModulesBoxV3_0"));
    }

    // Being open is a state of the holder, not of the box: the fixture has already opened the box
    // of this same name, yet a second holder still throws until its own openBox has run. An error,
    // not an empty list, tells the caller that the step was left out.
    void unopenedHolderFails()
    {
        HomeModulesListModelBox holder(_prefs);
        QVERIFY(!holder.isOpen());
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, holder.getIterable());
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, holder.putData(module(1)));
    }

    void visibleRows_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<int>("mobileAccess");
        QTest::addColumn<bool>("visible");
        // Mobile access is compared with 1, not tested for being non-zero, so 2 hides a row just
        // as 0 does. A row of user 0 is not shared with everybody: user 1 does not see it.
        QTest::newRow("own row, mobile") << 1 << 1 << true;
        QTest::newRow("own row, no mobile access") << 1 << 0 << false;
        QTest::newRow("own row, mobile access 2") << 1 << 2 << false;
        QTest::newRow("another user's row") << 2 << 1 << false;
        QTest::newRow("row without user") << 0 << 1 << false;
    }
    void visibleRows()
    {
        QFETCH(int, userId);
        QFETCH(int, mobileAccess);
        QFETCH(bool, visible);
        // The same user and access go into all three kinds of row, so one data row checks that the
        // three holders apply the same rule.
        stores().modules->putData(module(5, userId, mobileAccess));
        stores().containers->putData(container(50, 5, userId, mobileAccess));
        stores().groups->putData(group(500, 50, userId, mobileAccess));
        QCOMPARE(stores().modules->getIterable().size(), visible ? 1u : 0u);
        QCOMPARE(stores().containers->getIterable().size(), visible ? 1u : 0u);
        QCOMPARE(stores().groups->getIterable().size(), visible ? 1u : 0u);
        // Privileges have no mobile test, only the user's.
        stores().privileges->putData(privilege(5, userId));
        // The expectation leaves out mobile access: with user 1 and access 0 the three lists above
        // are empty, yet this one has a row.
        QCOMPARE(stores().privileges->getIterable().size(), userId == 1 ? 1u : 0u);
    }

    // With no user id stored the comparison is made with 0, so module 2, kept for user 0, shows
    // and module 1 does not. Signing out therefore never leaves the last user's rows in view.
    void signedOutUserSeesOnlyRowsWithoutUser()
    {
        stores().modules->putData(module(1, 1));
        stores().modules->putData(module(2, 0));
        _prefs->remove(QStringLiteral("user_id"));
        QCOMPARE(moduleIds(), QList<int>{2});
    }

    // Rows come out by id, whatever the order of writing: 18, 1, 12, 9 is read as 1, 9, 12, 18.
    // Other tests rely on this when they take front() or rows[0].
    void rowsComeInKeyOrder()
    {
        for (int id : {18, 1, 12, 9})
            stores().modules->putData(module(id));
        QCOMPARE(moduleIds(), (QList<int>{1, 9, 12, 18}));
    }

    // getIterable hands out the stored objects, not copies: a flag set on one read is seen by the
    // next without putData. Code that changes a returned row therefore changes what every other
    // reader of the box sees.
    void readsReturnTheStoredRecords()
    {
        stores().groups->putData(group(543, 142));
        stores().groups->getIterable().front()->isFavourite = true;
        QVERIFY(stores().groups->getIterable().front()->isFavourite);
    }

    // The stored favourite survives a refresh only for the same user's row.
    void putDataKeepsFavourite_data()
    {
        // For the same user the outcome is true when either flag is true: a refresh with false
        // does not take a star away, and one with true sets it. When the stored row is another
        // user's, only the new flag counts.
        QTest::addColumn<bool>("storedFavourite");
        QTest::addColumn<int>("storedUser");
        QTest::addColumn<bool>("newFavourite");
        QTest::addColumn<bool>("expected");
        QTest::newRow("stored favourite, server false") << true << 1 << false << true;
        QTest::newRow("stored not favourite, server true") << false << 1 << true << true;
        QTest::newRow("stored not favourite, server false") << false << 1 << false << false;
        QTest::newRow("another user's favourite") << true << 2 << false << false;
    }
    void putDataKeepsFavourite()
    {
        QFETCH(bool, storedFavourite);
        QFETCH(int, storedUser);
        QFETCH(bool, newFavourite);
        QFETCH(bool, expected);

        // Both rows have key 543, so the second putData replaces the first, and front() is then
        // the fresh row, which belongs to the signed-in user 1.
        auto stored = group(543, 142, storedUser);
        stored->isFavourite = storedFavourite;
        stores().groups->putData(stored);
        auto fresh = group(543, 142, 1);
        fresh->isFavourite = newFavourite;
        stores().groups->putData(fresh);
        QCOMPARE(stores().groups->getIterable().front()->isFavourite, expected);

        auto storedModule = module(7, storedUser);
        storedModule->isFavourite = storedFavourite;
        stores().modules->putData(storedModule);
        auto freshModule = module(7, 1);
        freshModule->isFavourite = newFavourite;
        stores().modules->putData(freshModule);
        QCOMPARE(stores().modules->getIterable().front()->isFavourite, expected);

        auto storedContainer = container(140, 12, storedUser);
        storedContainer->isFavourite = storedFavourite;
        stores().containers->putData(storedContainer);
        auto freshContainer = container(140, 12, 1);
        freshContainer->isFavourite = newFavourite;
        stores().containers->putData(freshContainer);
        QCOMPARE(stores().containers->getIterable().front()->isFavourite, expected);
    }

    // One device, two users, one row per group id: user 1 stars a group,
    // user 2's sign-in stores its own row under the same id (user 2 does not
    // see user 1's star), and user 1's next sign-in finds the star again,
    // also after a restart in between. The same for modules and containers.
    void aFavouriteOutlivesAnotherUsersSignIn()
    {
        auto starred = group(543, 142, 1);
        starred->isFavourite = true;
        stores().groups->putData(starred);
        auto module7 = module(7, 1);
        module7->isFavourite = true;
        stores().modules->putData(module7);
        auto container140 = container(140, 7, 1);
        container140->isFavourite = true;
        stores().containers->putData(container140);

        // Changing the stored user id stands for the sign-in; the rows put next overwrite user
        // 1's, because their keys are the same.
        _prefs->set(pref_keys::userId, 2);
        stores().groups->putData(group(543, 142, 2));
        stores().modules->putData(module(7, 2));
        stores().containers->putData(container(140, 7, 2));
        QVERIFY(!stores().groups->getIterable().front()->isFavourite);
        QVERIFY(!stores().modules->getIterable().front()->isFavourite);
        QVERIFY(!stores().containers->getIterable().front()->isFavourite);
        // The star of the overwritten row now lives in the preferences, under a key made from the
        // box name, as user:id, here 1:543.
        QCOMPARE(_prefs->getString(KeptFavourites::preferenceKey(stores().groups->getBoxName())),
                 QStringLiteral("1:543"));

        // The restart drops what the holders had in memory, so the stars found below can only come
        // from the preferences.
        _prefs->remove(QStringLiteral("user_id"));
        restart();
        _prefs->set(pref_keys::userId, 1);
        stores().groups->putData(group(543, 142, 1));
        stores().modules->putData(module(7, 1));
        stores().containers->putData(container(140, 7, 1));
        QVERIFY(stores().groups->getIterable().front()->isFavourite);
        QVERIFY(stores().modules->getIterable().front()->isFavourite);
        QVERIFY(stores().containers->getIterable().front()->isFavourite);
        // Back on user 1's row, so no longer kept aside.
        QVERIFY(!_prefs->containsKey(KeptFavourites::preferenceKey(stores().groups->getBoxName())));
        // User 2 had none, so gets none back.
        _prefs->set(pref_keys::userId, 2);
        stores().groups->putData(group(543, 142, 2));
        QVERIFY(!stores().groups->getIterable().front()->isFavourite);
        // User 2's row has pushed out user 1's starred one a second time, so the star is set aside
        // again and the text is back to 1:543.
        QCOMPARE(_prefs->getString(KeptFavourites::preferenceKey(stores().groups->getBoxName())),
                 QStringLiteral("1:543"));
    }

    // The kept favourites as the preference holds them; what does not read
    // as numbers is passed over, not fatal.
    void keptFavouritesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("empty") << ""
                               << "";
        // Users are parted by semicolons and their ids by commas. Both are written in ascending
        // order, so user 2 comes before 9, and 543 before 546.
        QTest::newRow("two users") << "9:546,543;2:144"
                                   << "2:144;9:543,546";
        QTest::newRow("blanks") << " 9 : 543 , 546 ;"
                                << "9:543,546";
        // Only 9:543 is left. The user x is no number, y is dropped from 9's ids without losing
        // 543, 7 has no colon, 8 has no ids, :5 has no user, and 1:2:3 has a colon too many.
        QTest::newRow("bad pieces") << "x:1;9:543,y;7;8:;:5;1:2:3"
                                    << "9:543";
    }
    void keptFavouritesText()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QCOMPARE(KeptFavourites::format(KeptFavourites::parse(text)), readBack);
    }

    // Unlike a favourite, a selection is not carried over: the second row arrives unselected and
    // replaces the selected one as it is.
    void putDataTakesTheServersSelection()
    {
        auto stored = module(12);
        stored->isSelected = true;
        stores().modules->putData(stored);
        stores().modules->putData(module(12));
        QVERIFY(!stores().modules->isModuleSelected());
    }

    // The refusal comes as a BoxError and leaves the box usable, with the row put before it still
    // there.
    void negativeIdIsRefusedAndNothingIsLost()
    {
        stores().modules->putData(module(3));
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, stores().modules->putData(module(-1)));
        QCOMPARE(moduleIds(), QList<int>{3});
    }

    // Selecting a row does not unselect the others, so several can be selected at once. With none
    // selected the id is 0 and the name empty, which callers have to tell from a real module.
    void selectAndUnselect()
    {
        for (int id : {3, 7, 9})
            stores().modules->putData(module(id));
        QVERIFY(!stores().modules->isModuleSelected());
        QCOMPARE(stores().modules->getSelectedModule(), 0);
        QCOMPARE(stores().modules->getSelectedModuleName(), QString());

        // In id order rows[0] is module 3 and rows[1] is module 7. They are the stored objects, so
        // the names set here are the ones read back below.
        auto rows = stores().modules->getIterable();
        rows[0]->name = QStringLiteral("Three");
        rows[1]->name = QStringLiteral("Seven");
        stores().modules->selectModule(rows[0]);
        stores().modules->selectModule(rows[1]);
        // Several selected: the largest id wins.
        QCOMPARE(stores().modules->getSelectedModule(), 7);
        QCOMPARE(stores().modules->getSelectedModuleName(), QStringLiteral("Seven"));

        // With 7 unselected, 3 is the largest selected id left; module 9 was never selected and
        // does not count.
        stores().modules->unSelectModule(rows[1]);
        QCOMPARE(stores().modules->getSelectedModule(), 3);
        QCOMPARE(stores().modules->getSelectedModuleName(), QStringLiteral("Three"));
    }

    // unselectAllModule clears visible rows only: group 543 is user 2's and group 544 has no
    // mobile access, so both keep their flag. Clearing them too would lose the selection user 2
    // left on a shared device.
    void unselectAllLeavesOtherUsersRows()
    {
        auto own = group(542, 142);
        auto other = group(543, 142, 2);
        auto hidden = group(544, 142, 1, 0);
        for (const auto &row : {own, other, hidden}) {
            row->isSelected = true;
            stores().groups->putData(row);
        }
        stores().groups->unselectAllModule();
        // False although two stored rows are still selected, since this question too looks at
        // visible rows only.
        QVERIFY(!stores().groups->isModuleSelected());
        // The test's own pointers can be checked because the box keeps the very objects it was
        // given.
        QVERIFY(!own->isSelected);
        QVERIFY(other->isSelected);
        QVERIFY(hidden->isSelected);
    }

    void selectModuleWithIdTakesTheSmallestId()
    {
        // Order says 147 first; the smallest id is chosen all the same.
        stores().containers->putData(container(147, 12, 1, 1, 1));
        stores().containers->putData(container(140, 12, 1, 1, 2));
        stores().containers->putData(container(44, 9));
        stores().containers->putData(container(130, 12, 1, 0)); // not visible
        // Of module 12's containers 147, 140 and 130, the last is hidden, which leaves 140 as the
        // smallest; 44 is smaller still but belongs to module 9.
        QCOMPARE(stores().containers->getFirstContainerId(12), 140);
        QCOMPARE(stores().containers->selectModuleWithId(12), 140);
        QCOMPARE(stores().containers->getSelectedModule(), 140);

        // Rows selected before stay selected.
        QCOMPARE(stores().containers->selectModuleWithId(9), 44);
        QCOMPARE(stores().containers->getSelectedModule(), 140);
        QVERIFY(stores().containers->getIterable().front()->isSelected); // 44
    }

    void selectModuleWithIdWithoutChildren()
    {
        auto zero = container(0, 5); // a visible row with id 0 must not be picked up
        stores().containers->putData(zero);
        stores().groups->putData(group(546, 140));
        // The 0 returned here means that the module has no visible container. Looked up as an id
        // it would select the row above, so the search must end before selecting.
        QCOMPARE(stores().containers->selectModuleWithId(99), 0);
        QVERIFY(!stores().containers->isModuleSelected());
        // Group 546 is under container 140, so container 147 has no group to select.
        QCOMPARE(stores().groups->selectModuleWithId(147), 0);
        QCOMPARE(stores().groups->getFirstGroupId(147), 0);
        QVERIFY(selectedGroupIds().isEmpty());
    }

    void groupSelectionAndTitles()
    {
        stores().groups->putData(group(573, 140));
        stores().groups->putData(group(546, 140));
        stores().groups->putData(group(534, 140));
        // Group 600 has the same container but belongs to user 2, so it takes no part in the
        // choice of the smallest id and its title cannot be read.
        stores().groups->putData(group(600, 140, 2));
        QCOMPARE(stores().groups->getFirstGroupId(140), 534);
        QCOMPARE(stores().groups->selectModuleWithId(140), 534);
        QCOMPARE(selectedGroupIds(), QList<int>{534});
        QCOMPARE(stores().groups->getGroupTitle(546), QStringLiteral("Group 546"));
        // Asking for the title of another user's group fails just as for group 1, which does not
        // exist: std::out_of_range, not an empty text. Callers must pass an id they know to be
        // visible.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, stores().groups->getGroupTitle(600));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, stores().groups->getGroupTitle(1));

        stores().containers->putData(container(140, 12));
        QCOMPARE(stores().containers->getContainerName(140), QStringLiteral("Container 140"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, stores().containers->getContainerName(141));
    }

    void selectFavouriteStoresTheRowAsGiven()
    {
        stores().groups->putData(group(543, 142));
        auto row = stores().groups->getIterable().front();
        // This flips the flag on the stored object itself, so a check before the restart would
        // pass even if selectFavourite wrote nothing.
        row->isFavourite = !row->isFavourite;
        stores().groups->selectFavourite(row);
        restart();
        QVERIFY(stores().groups->getIterable().front()->isFavourite);
        QVERIFY(!stores().groups->getIterable().front()->isSelected);
    }

    // One visible module with a privilege of the same user is enough: of modules 5 and 9 only 9 is
    // granted, and the answer is yes. Module id 0 passes with no privilege stored, while a user
    // without modules gets no, whatever privileges there are.
    void isUserGrantedPrivileges_data()
    {
        QTest::addColumn<QList<int>>("modules");
        QTest::addColumn<QList<int>>("granted");
        QTest::addColumn<int>("privilegeUser");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no privileges, module 0") << QList<int>{0} << QList<int>{} << 1 << true;
        QTest::newRow("module not granted") << QList<int>{5} << QList<int>{} << 1 << false;
        QTest::newRow("module granted") << QList<int>{5, 9} << QList<int>{9} << 1 << true;
        QTest::newRow("granted to another user") << QList<int>{5} << QList<int>{5} << 2 << false;
        QTest::newRow("no modules") << QList<int>{} << QList<int>{5} << 1 << false;
    }
    void isUserGrantedPrivileges()
    {
        QFETCH(QList<int>, modules);
        QFETCH(QList<int>, granted);
        QFETCH(int, privilegeUser);
        QFETCH(bool, expected);
        for (int id : modules)
            stores().modules->putData(module(id));
        for (int id : granted)
            stores().privileges->putData(privilege(id, privilegeUser));
        QCOMPARE(stores().modules->isUserGrantedPrivileges(), expected);
    }

    // The privilege for module 5 exists, but the module has mobile access 0 and is not looked at,
    // so the answer is no.
    void grantedModuleMustBeVisible()
    {
        stores().modules->putData(module(5, 1, 0));
        stores().privileges->putData(privilege(5));
        QVERIFY(!stores().modules->isUserGrantedPrivileges());
    }

    // Selects down the tree, each step using the id the last one gave: module 12, its container
    // 140, then that container's group 546. After the restart the selection and the privilege have
    // to be read from the files.
    void selectionAndRowsSurviveARestart()
    {
        stores().modules->putData(module(12));
        stores().containers->putData(container(140, 12));
        stores().groups->putData(group(546, 140));
        stores().privileges->putData(privilege(12));
        stores().modules->selectModule(stores().modules->getIterable().front());
        QCOMPARE(stores().containers->selectModuleWithId(12), 140);
        QCOMPARE(stores().groups->selectModuleWithId(140), 546);

        restart();
        QCOMPARE(stores().modules->getSelectedModule(), 12);
        QCOMPARE(stores().containers->getSelectedModule(), 140);
        QCOMPARE(stores().groups->getSelectedModule(), 546);
        QVERIFY(stores().modules->isUserGrantedPrivileges());
        QVERIFY(stores().modules->getIterable().front()->isHide);
    }

    void anotherServerHasItsOwnBoxes()
    {
        stores().modules->putData(module(12));
        // The new code alone does not move the holder to another box; the openBox call that
        // follows does.
        _prefs->set(pref_keys::code, 13);
        QCoro::waitFor(stores().modules->openBox());
        QCOMPARE(stores().modules->getBoxName(), QStringLiteral("HomeModulesBoxV3_13"));
        QVERIFY(moduleIds().isEmpty());
        stores().modules->putData(module(9));
        // The box of server 12 is still held by the store and has its one row: module 9 went into
        // the box of server 13 only.
        QCOMPARE(stores().store->box(QStringLiteral("HomeModulesBoxV3_12"))->length(), 1);

        _prefs->set(pref_keys::code, 12);
        // Going back finds module 12 and not 9, so rows of two servers never mix even where their
        // ids could clash.
        QCoro::waitFor(stores().modules->openBox());
        QCOMPARE(moduleIds(), QList<int>{12});
    }
};

// Makes an application object without a GUI, which is enough for the event loop that waitFor
// needs.
QTEST_GUILESS_MAIN(TestMenuBoxes)
#include "test_menu_boxes.moc"
